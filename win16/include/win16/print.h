// Printing: printer device contexts, documents and pages, the Escape forms of the same, and the abort
// procedure. The runtime's printer writes every page as a PNG file to C:\WINDOWS\SPOOL.
#pragma once

#include "win16/types.h"

// ---- Escapes ----
#define NEWFRAME 1
#define ABORTDOC 2
#define NEXTBAND 3
#define SETCOLORTABLE 4
#define GETCOLORTABLE 5
#define FLUSHOUTPUT 6
#define DRAFTMODE 7
#define QUERYESCSUPPORT 8
#define SETABORTPROC 9
#define STARTDOC 10
#define ENDDOC 11
#define GETPHYSPAGESIZE 12
#define GETPRINTINGOFFSET 13
#define GETSCALINGFACTOR 14

// ---- Spooler errors ----
#define SP_NOTREPORTED 0x4000
#define SP_ERROR (-1)
#define SP_APPABORT (-2)
#define SP_USERABORT (-3)
#define SP_OUTOFDISK (-4)
#define SP_OUTOFMEMORY (-5)

// wParam of WM_SPOOLERSTATUS; the low word of lParam is the number of jobs left in the queue.
#define PR_JOBSTATUS 0x0000

// Called between pages while a document prints: error is 0 or SP_OUTOFDISK. FALSE cancels the job.
typedef BOOL (*ABORTPROC)(HDC hdc, INT error);

#pragma pack(push, 1)
struct DOCINFO {
    INT cbSize;         // sizeof(DOCINFO)
    SEGPTR lpszDocName; // the name the Print Manager lists; 0 for none
    SEGPTR lpszOutput;  // an output file; 0 for the printer's port (files are not supported: 0 only)
};
#pragma pack(pop)
static_assert(sizeof(DOCINFO) == 10, "DOCINFO keeps the Windows 3.1 layout");
typedef DOCINFO* LPDOCINFO;

// ---- A printer's settings ----
// The Windows 3.1 DEVMODE (dmSpecVersion 0x300). The runtime's printer heeds the fields dmFields names
// among dmOrientation (landscape swaps the page's width and height), dmPaperSize (Letter, Legal or A4)
// and dmCopies (each page is written that many times, 1 to 99), taking the others from its WIN.INI
// section; it keeps the rest as given and does not scale (dmScale). A program that keeps one in a global
// block (PrintDlg's hDevMode) reads it out of the block and passes the copy's address to CreateDC.
#define DM_SPECVERSION 0x0300
#define DM_ORIENTATION 0x00000001L
#define DM_PAPERSIZE 0x00000002L
#define DM_COPIES 0x00000100L
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMPAPER_LETTER 1
#define DMPAPER_LEGAL 5
#define DMPAPER_A4 9
#define CCHDEVICENAME 32

#pragma pack(push, 1)
struct DEVMODE {
    char dmDeviceName[CCHDEVICENAME];
    UINT dmSpecVersion; // DM_SPECVERSION
    UINT dmDriverVersion;
    UINT dmSize;        // sizeof(DEVMODE)
    UINT dmDriverExtra; // bytes of the driver's own after the record: 0 for the runtime's printer
    DWORD dmFields;     // DM_ flags: which of the fields below are set
    INT dmOrientation;  // DMORIENT_
    INT dmPaperSize;    // DMPAPER_
    INT dmPaperLength;
    INT dmPaperWidth;
    INT dmScale;
    INT dmCopies;
    INT dmDefaultSource;
    INT dmPrintQuality;
    INT dmColor;
    INT dmDuplex;
    INT dmYResolution;
    INT dmTTOption;
};
#pragma pack(pop)
static_assert(sizeof(DEVMODE) == 68, "DEVMODE keeps the Windows 3.1 layout");
typedef DEVMODE* LPDEVMODE;

// ---- Device contexts for devices ----
// driver "DISPLAY" gives a screen DC; a printer's driver and device name as WIN.INI's [windows]
// device= entry gives them ("device,driver,port"). initData is 0 or a DEVMODE; one whose dmSize is
// short of the fields through dmOrientation, or that names an orientation or paper size the printer
// does not have, fails the call (0). Fields past dmSize count as not given.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, LPCVOID initData);
// As CreateDC, for asking about the device only: drawing through it does nothing.
HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, LPCVOID initData);

// ---- Documents and pages: a positive value, or an SP_ error ----
INT StartDoc(HDC hdc, const DOCINFO* info);
INT EndDoc(HDC hdc);
INT AbortDoc(HDC hdc);
INT StartPage(HDC hdc);
INT EndPage(HDC hdc);
INT SetAbortProc(HDC hdc, ABORTPROC proc);
// NEWFRAME, ABORTDOC, SETABORTPROC (in: the procedure), STARTDOC (in: the document name), ENDDOC,
// GETPHYSPAGESIZE and GETPRINTINGOFFSET (out: a POINT), QUERYESCSUPPORT (in: an INT escape number).
// Other escapes answer 0, not supported.
INT Escape(HDC hdc, INT escape, INT inCount, LPCSTR inData, LPVOID outData);

// ---- The runtime's print queue, for a Print Manager ----
// The spooler posts WM_SPOOLERSTATUS to the top-level window of this class as jobs come and go.
#define PRINTMANAGER_CLASS "PrintManager"

// A job is in the queue while its program writes pages; at EndDoc its pages are all in the spool
// folder and it leaves the queue. While the queue is paused its pages are held back, and a job ended
// meanwhile stays until the queue resumes.
#define JOB_SPOOLING 1
#define JOB_PAUSED 2

#pragma pack(push, 1)
struct PRINTJOB {
    WORD wJobId;
    WORD wStatus; // JOB_ value
    WORD wPages;  // pages written so far
    char szDocument[32];
    char szDevice[32];
    char szPort[16];
};
#pragma pack(pop)
typedef PRINTJOB* LPPRINTJOB;

// Copies up to count jobs of the queue, oldest first; answers how many there are in all.
INT GetPrintJobs(LPPRINTJOB jobs, INT count);
// The Print Manager's commands. A paused queue holds the pages it is given until it is resumed; both
// answer TRUE. Deleting a job removes all its pages, and its program's next page or EndDoc answers
// SP_USERABORT; FALSE when no such job is in the queue.
BOOL PausePrintQueue(void);
BOOL ResumePrintQueue(void);
BOOL IsPrintQueuePaused(void);
BOOL DeletePrintJob(WORD jobId);
// WIN.INI's [windows] device= entry ("device,driver,port"), or the runtime's own printer when WIN.INI
// names none. Its length, 0 when it does not fit in size.
INT GetDefaultPrinterEntry(LPSTR buffer, INT size);
