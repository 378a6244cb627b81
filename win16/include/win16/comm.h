// Serial ports: the communications functions of Windows 3.1, their records and codes.
// Buffers and records passed to these functions are host pointers; the event word that
// SetCommEventMask answers lives in far memory, as on Windows.
#pragma once

#include "win16/farptr.h"
#include "win16/types.h"

// clang-format off
// ---- OpenComm and the other functions' error returns
#define IE_BADID (-1)
#define IE_OPEN (-2)
#define IE_NOPEN (-3)
#define IE_MEMORY (-4)
#define IE_DEFAULT (-5)
#define IE_HARDWARE (-10)
#define IE_BYTESIZE (-11)
#define IE_BAUDRATE (-12)

// ---- GetCommError's error word
#define CE_RXOVER 0x0001
#define CE_OVERRUN 0x0002
#define CE_RXPARITY 0x0004
#define CE_FRAME 0x0008
#define CE_BREAK 0x0010
#define CE_CTSTO 0x0020
#define CE_DSRTO 0x0040
#define CE_RLSDTO 0x0080
#define CE_TXFULL 0x0100
#define CE_PTO 0x0200
#define CE_IOE 0x0400
#define CE_DNS 0x0800
#define CE_OOP 0x1000
#define CE_MODE 0x8000

// ---- COMSTAT.status
#define CSTF_CTSHOLD 0x01
#define CSTF_DSRHOLD 0x02
#define CSTF_RLSDHOLD 0x04
#define CSTF_XOFFHOLD 0x08
#define CSTF_XOFFSENT 0x10
#define CSTF_EOF 0x20
#define CSTF_TXIM 0x40

// ---- the event word (SetCommEventMask, GetCommEventMask)
#define EV_RXCHAR 0x0001
#define EV_RXFLAG 0x0002
#define EV_TXEMPTY 0x0004
#define EV_CTS 0x0008
#define EV_DSR 0x0010
#define EV_RLSD 0x0020
#define EV_BREAK 0x0040
#define EV_ERR 0x0080
#define EV_RING 0x0100
#define EV_PERR 0x0200
#define EV_CTSS 0x0400
#define EV_DSRS 0x0800
#define EV_RLSDS 0x1000
#define EV_RINGTE 0x2000

// ---- EscapeCommFunction
#define SETXOFF 1
#define SETXON 2
#define SETRTS 3
#define CLRRTS 4
#define SETDTR 5
#define CLRDTR 6
#define RESETDEV 7
#define GETMAXLPT 8
#define GETMAXCOM 9
#define GETBASEIRQ 10

// ---- DCB.BaudRate: a rate in bits per second, or one of these indices
#define CBR_110 0xFF10
#define CBR_300 0xFF11
#define CBR_600 0xFF12
#define CBR_1200 0xFF13
#define CBR_2400 0xFF14
#define CBR_4800 0xFF15
#define CBR_9600 0xFF16
#define CBR_14400 0xFF17
#define CBR_19200 0xFF18
#define CBR_38400 0xFF1B
#define CBR_56000 0xFF1F
#define CBR_128000 0xFF23
#define CBR_256000 0xFF27

// ---- DCB.Parity, DCB.StopBits
#define NOPARITY 0
#define ODDPARITY 1
#define EVENPARITY 2
#define MARKPARITY 3
#define SPACEPARITY 4
#define ONESTOPBIT 0
#define ONE5STOPBITS 1
#define TWOSTOPBITS 2

// ---- timeouts of the DCB
#define IGNORE 0
#define INFINITE 0xFFFF
// clang-format on

#pragma pack(push, 1)

struct DCB {
    BYTE Id; // the port: 0 for COM1
    UINT BaudRate;
    BYTE ByteSize; // 4 to 8
    BYTE Parity;
    BYTE StopBits;
    UINT RlsTimeout;
    UINT CtsTimeout;
    UINT DsrTimeout;
    UINT fBinary : 1;
    UINT fRtsDisable : 1;
    UINT fParity : 1;
    UINT fOutxCtsFlow : 1;
    UINT fOutxDsrFlow : 1;
    UINT fDummy : 2;
    UINT fDtrDisable : 1;
    UINT fOutX : 1;
    UINT fInX : 1;
    UINT fPeChar : 1;
    UINT fNull : 1;
    UINT fChEvt : 1;
    UINT fDtrflow : 1;
    UINT fRtsflow : 1;
    UINT fDummy2 : 1;
    char XonChar;
    char XoffChar;
    UINT XonLim;
    UINT XoffLim;
    char PeChar;
    char EofChar;
    char EvtChar;
    UINT TxDelay;
};
static_assert(sizeof(DCB) == 25);

struct COMSTAT {
    BYTE status; // CSTF_ flags
    UINT cbInQue;
    UINT cbOutQue;
};
static_assert(sizeof(COMSTAT) == 5);

#pragma pack(pop)

// lpszDevControl names the port, "COM1" to "COM4" (a colon may follow). The answer is the port's
// identifier (0 for COM1), or an IE_ code. With both queue sizes 0 nothing opens: IE_OPEN when the port
// is open, IE_MEMORY when it is not.
INT OpenComm(LPCSTR lpszDevControl, UINT cbInQueue, UINT cbOutQueue);
INT CloseComm(INT idComDev);
// The number of bytes taken or given; negative (its magnitude the count) when an error is pending,
// which GetCommError reports and clears.
INT ReadComm(INT idComDev, LPVOID lpvBuf, INT cbRead);
INT WriteComm(INT idComDev, LPCVOID lpvBuf, INT cbWrite);
INT TransmitCommChar(INT idComDev, char chTransmit);
INT UngetCommChar(INT idComDev, char chUnget);
INT GetCommError(INT idComDev, COMSTAT* lpStat);
// fnQueue 0 empties the transmit queue, 1 the receive queue.
INT FlushComm(INT idComDev, INT fnQueue);
INT SetCommBreak(INT idComDev);
INT ClearCommBreak(INT idComDev);
LONG EscapeCommFunction(INT idComDev, INT nFunction);

// The MS-DOS MODE form: "COM1:9600,n,8,1" (parity, data bits and stop bits may be left out; the
// rate may be given by its first two digits). Sets Id, BaudRate, ByteSize, Parity, StopBits and fParity
// and leaves the rest of the record as it was; 0, or -1 for a text it cannot read.
INT BuildCommDCB(LPCSTR lpszDef, DCB* lpdcb);
INT SetCommState(const DCB* lpdcb);
INT GetCommState(INT idComDev, DCB* lpdcb);

// The event word: a far pointer to the port's word, whose bits in fuEvtMask are set as those events
// happen. GetCommEventMask answers the word and clears the bits of fnEvtClear.
FarPtr<UINT> SetCommEventMask(INT idComDev, UINT fuEvtMask);
UINT GetCommEventMask(INT idComDev, INT fnEvtClear);

// Posts WM_COMMNOTIFY (wParam the port, LOWORD(lParam) CN_ flags) to hwnd: CN_RECEIVE once
// cbWriteNotify bytes wait in the receive queue, or fewer have waited a while; CN_TRANSMIT once the
// transmit queue falls below cbOutQueue bytes; CN_EVENT when an event of the mask happens. -1 turns
// the first or the second off; hwnd 0 turns notification off.
BOOL EnableCommNotification(INT idComDev, HWND hwnd, INT cbWriteNotify, INT cbOutQueue);
