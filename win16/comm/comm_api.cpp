// The communications functions: each finds its port and hands the call to it.
#include <cctype>
#include <cstring>
#include <string_view>

#include "comm/comm_layer.h"
#include "comm/mode_text.h"
#include "win16/comm.h"
#include "win16/profile.h"
#include "win16/user.h"

using namespace win16;
using namespace win16::comm;

namespace {

// The port an identifier names, or the IE_ code for why there is none to use.
struct Found {
    CommPort* port = nullptr;
    INT error = IE_BADID;
};

Found OpenPort(INT id) {
    CommLayer* layer = CommLayer::tryCurrent();
    CommPort* p = layer ? layer->port(id) : nullptr;
    if (!p) return {};
    if (!p->isOpen()) return {nullptr, IE_NOPEN};
    return {p, 0};
}

DWORD Now() {
    return CommLayer::current().now();
}

// "COM1" to "COM4", any letter case, a colon allowed after it; -1 for anything else.
INT PortOfName(LPCSTR name) {
    if (!name) return -1;
    std::string_view s(name, strnlen(name, 8));
    if (!s.empty() && s.back() == ':') s.remove_suffix(1);
    if (s.size() != 4) return -1;
    for (std::size_t i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) != "COM"[i]) return -1;
    if (s[3] < '1' || s[3] > '0' + static_cast<char>(kPortCount)) return -1;
    return s[3] - '1';
}

// What WIN.INI's [ports] keeps for the port, as CONTROL's Ports wrote it; DefaultState for what is
// missing or does not read.
DCB StartingState(INT id) {
    char name[] = "COM1:";
    name[3] = static_cast<char>('1' + id);
    char value[kModeTextLimit];
    GetProfileString("ports", name, "", value, sizeof value);
    DCB d = DefaultState(static_cast<BYTE>(id));
    auto entry = ParsePortsEntry(static_cast<BYTE>(id), value);
    if (!entry) return d;
    d.BaudRate = entry->mode.baudRate;
    d.ByteSize = entry->mode.byteSize;
    d.Parity = entry->mode.parity;
    d.StopBits = entry->mode.stopBits;
    d.fParity = entry->mode.parity != NOPARITY;
    d.fOutX = d.fInX = entry->flow == FlowControl::XonXoff;
    d.fOutxCtsFlow = d.fRtsflow = entry->flow == FlowControl::Hardware;
    return d;
}

} // namespace

INT OpenComm(LPCSTR lpszDevControl, UINT cbInQueue, UINT cbOutQueue) {
    CommLayer* layer = CommLayer::tryCurrent();
    INT id = PortOfName(lpszDevControl);
    CommPort* p = layer ? layer->port(id) : nullptr;
    if (!p) return IE_BADID;
    if (cbInQueue == 0 && cbOutQueue == 0) return p->isOpen() ? IE_OPEN : IE_MEMORY;
    INT e = p->open(layer->currentTask(), cbInQueue, cbOutQueue, StartingState(id));
    return e ? e : id;
}

INT CloseComm(INT idComDev) {
    Found f = OpenPort(idComDev);
    if (!f.port) return f.error;
    f.port->close();
    return 0;
}

INT ReadComm(INT idComDev, LPVOID lpvBuf, INT cbRead) {
    Found f = OpenPort(idComDev);
    if (!f.port) return f.error;
    if (cbRead <= 0) return 0;
    if (!lpvBuf) return IE_DEFAULT;
    return f.port->read({static_cast<BYTE*>(lpvBuf), static_cast<std::size_t>(cbRead)}, Now());
}

INT WriteComm(INT idComDev, LPCVOID lpvBuf, INT cbWrite) {
    Found f = OpenPort(idComDev);
    if (!f.port) return f.error;
    if (cbWrite <= 0) return 0;
    if (!lpvBuf) return IE_DEFAULT;
    return f.port->write({static_cast<const BYTE*>(lpvBuf), static_cast<std::size_t>(cbWrite)}, Now());
}

INT TransmitCommChar(INT idComDev, char chTransmit) {
    Found f = OpenPort(idComDev);
    if (!f.port) return f.error;
    return f.port->transmitChar(static_cast<BYTE>(chTransmit), Now());
}

INT UngetCommChar(INT idComDev, char chUnget) {
    Found f = OpenPort(idComDev);
    if (!f.port) return f.error;
    return f.port->ungetChar(static_cast<BYTE>(chUnget));
}

INT GetCommError(INT idComDev, COMSTAT* lpStat) {
    Found f = OpenPort(idComDev);
    if (!f.port) {
        if (lpStat) *lpStat = COMSTAT{};
        return CE_MODE;
    }
    return static_cast<INT>(f.port->takeErrors(lpStat));
}

INT FlushComm(INT idComDev, INT fnQueue) {
    Found f = OpenPort(idComDev);
    if (!f.port) return f.error;
    if (fnQueue != 0 && fnQueue != 1) return IE_DEFAULT;
    f.port->flush(fnQueue == 1);
    return 0;
}

INT SetCommBreak(INT idComDev) {
    Found f = OpenPort(idComDev);
    return f.port ? f.port->setBreak(true, Now()) : f.error;
}

INT ClearCommBreak(INT idComDev) {
    Found f = OpenPort(idComDev);
    return f.port ? f.port->setBreak(false, Now()) : f.error;
}

LONG EscapeCommFunction(INT idComDev, INT nFunction) {
    // What the machine has, asked of any port: COM1 to COM4 at the usual addresses and interrupts.
    static constexpr struct {
        WORD base;
        WORD irq;
    } kHardware[kPortCount] = {{0x3F8, 4}, {0x2F8, 3}, {0x3E8, 4}, {0x2E8, 3}};
    CommLayer* layer = CommLayer::tryCurrent();
    if (!layer || !layer->port(idComDev)) return IE_BADID;
    if (nFunction == GETMAXCOM) return static_cast<LONG>(kPortCount - 1);
    if (nFunction == GETBASEIRQ) return MAKELONG(kHardware[idComDev].base, kHardware[idComDev].irq);
    Found f = OpenPort(idComDev);
    if (!f.port) return f.error;
    return f.port->escape(nFunction, Now());
}

INT BuildCommDCB(LPCSTR lpszDef, DCB* lpdcb) {
    if (!lpszDef || !lpdcb) return -1;
    auto m = ParseModeText(std::string_view(lpszDef, strnlen(lpszDef, kModeTextLimit)));
    if (!m) return -1;
    lpdcb->Id = m->port;
    lpdcb->BaudRate = m->baudRate;
    lpdcb->ByteSize = m->byteSize;
    lpdcb->Parity = m->parity;
    lpdcb->StopBits = m->stopBits;
    lpdcb->fParity = m->parity != NOPARITY;
    if (m->retry) lpdcb->CtsTimeout = lpdcb->DsrTimeout = INFINITE;
    return 0;
}

INT SetCommState(const DCB* lpdcb) {
    if (!lpdcb) return IE_DEFAULT;
    Found f = OpenPort(lpdcb->Id);
    if (!f.port) return f.error;
    return f.port->setState(*lpdcb);
}

INT GetCommState(INT idComDev, DCB* lpdcb) {
    Found f = OpenPort(idComDev);
    if (!f.port) return f.error;
    if (!lpdcb) return IE_DEFAULT;
    *lpdcb = f.port->state();
    return 0;
}

FarPtr<UINT> SetCommEventMask(INT idComDev, UINT fuEvtMask) {
    Found f = OpenPort(idComDev);
    if (!f.port) return FarPtr<UINT>(SEGPTR(0));
    if (!f.port->eventWord()) f.port->setEventWord(CommLayer::current().eventWord(*f.port));
    f.port->setEventMask(fuEvtMask);
    return FarPtr<UINT>(f.port->eventWord());
}

UINT GetCommEventMask(INT idComDev, INT fnEvtClear) {
    Found f = OpenPort(idComDev);
    if (!f.port) return 0;
    return f.port->takeEvents(static_cast<UINT>(fnEvtClear));
}

BOOL EnableCommNotification(INT idComDev, HWND hwnd, INT cbWriteNotify, INT cbOutQueue) {
    Found f = OpenPort(idComDev);
    if (!f.port) return FALSE;
    if (hwnd && !IsWindow(hwnd)) return FALSE;
    f.port->enableNotification(hwnd, cbWriteNotify, cbOutQueue);
    return TRUE;
}
