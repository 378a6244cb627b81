// The records, flags, error codes and control identifiers of the COMMDLG dialogs (<commdlg.h>).
#pragma once

#include "win16/types.h"

// A hook procedure's value in lpfnHook, as WndProcToLong gives it for a procedure of this type.
typedef UINT (*LPOFNHOOKPROC)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

#pragma pack(push, 1)
struct OPENFILENAME {
    DWORD lStructSize;        // sizeof(OPENFILENAME), or the call fails with CDERR_STRUCTSIZE
    HWND hwndOwner;           // owner of the dialog, may be 0
    HINSTANCE hInstance;      // module holding lpTemplateName with OFN_ENABLETEMPLATE
    SEGPTR lpstrFilter;       // pairs "description\0pattern\0" ended by an empty text; 0 for none
    SEGPTR lpstrCustomFilter; // not kept by this COMMDLG; may be 0
    DWORD nMaxCustFilter;     //
    DWORD nFilterIndex;       // 1-based pair shown first; the pair chosen on return
    SEGPTR lpstrFile;         // in: initial name or ""; out: the full path "C:\DIR\FILE.EXT"
    DWORD nMaxFile;           // size of lpstrFile in bytes, NUL included
    SEGPTR lpstrFileTitle;    // out: the name and extension alone; may be 0
    DWORD nMaxFileTitle;      // size of lpstrFileTitle in bytes
    SEGPTR lpstrInitialDir;   // directory to start in; 0 for the current one
    SEGPTR lpstrTitle;        // caption; 0 for "Open" or "Save As"
    DWORD Flags;              // OFN_ flags; OFN_READONLY and OFN_EXTENSIONDIFFERENT come back
    UINT nFileOffset;         // out: offset of the name in lpstrFile
    UINT nFileExtension;      // out: offset of the extension in lpstrFile (the length when none)
    SEGPTR lpstrDefExt;       // extension added to a name typed without one; 0 for none
    LPARAM lCustData;         // passed to the hook procedure
    DWORD lpfnHook;           // LPOFNHOOKPROC value, used with OFN_ENABLEHOOK
    SEGPTR lpTemplateName;    // dialog template in hInstance, used with OFN_ENABLETEMPLATE
};
#pragma pack(pop)
static_assert(sizeof(OPENFILENAME) == 72, "OPENFILENAME keeps the Windows 3.1 layout");
typedef OPENFILENAME* LPOPENFILENAME;

#define OFN_READONLY 0x00000001L
#define OFN_OVERWRITEPROMPT 0x00000002L
#define OFN_HIDEREADONLY 0x00000004L
#define OFN_NOCHANGEDIR 0x00000008L
#define OFN_SHOWHELP 0x00000010L
#define OFN_ENABLEHOOK 0x00000020L
#define OFN_ENABLETEMPLATE 0x00000040L
#define OFN_ENABLETEMPLATEHANDLE 0x00000080L
#define OFN_NOVALIDATE 0x00000100L
#define OFN_ALLOWMULTISELECT 0x00000200L
#define OFN_EXTENSIONDIFFERENT 0x00000400L
#define OFN_PATHMUSTEXIST 0x00000800L
#define OFN_FILEMUSTEXIST 0x00001000L
#define OFN_CREATEPROMPT 0x00002000L
#define OFN_SHAREAWARE 0x00004000L
#define OFN_NOREADONLYRETURN 0x00008000L
#define OFN_NOTESTFILECREATE 0x00010000L

// CommDlgExtendedError: 0 after success and after Cancel.
#define CDERR_DIALOGFAILURE 0xFFFF
#define CDERR_GENERALCODES 0x0000
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define CDERR_NOTEMPLATE 0x0003
#define CDERR_NOHINSTANCE 0x0004
#define CDERR_LOADSTRFAILURE 0x0005
#define CDERR_FINDRESFAILURE 0x0006
#define CDERR_LOADRESFAILURE 0x0007
#define CDERR_LOCKRESFAILURE 0x0008
#define CDERR_MEMALLOCFAILURE 0x0009
#define CDERR_MEMLOCKFAILURE 0x000A
#define CDERR_NOHOOK 0x000B
#define CDERR_REGISTERMSGFAIL 0x000C
#define FNERR_FILENAMECODES 0x3000
#define FNERR_SUBCLASSFAILURE 0x3001
#define FNERR_INVALIDFILENAME 0x3002
#define FNERR_BUFFERTOOSMALL 0x3003

// The registered message (RegisterWindowMessage) a file dialog sends its owner when Help is pressed:
// wParam the dialog, lParam the far OPENFILENAME it works on.
#define HELPMSGSTRING "commdlg_help"

// Control identifiers of the file dialogs, for a custom template or a hook procedure.
#define chx1 0x0410 // "Read Only"
#define pshHelp 0x040E
#define stc1 0x0440 // the current directory
#define stc2 0x0441 // "List Files of Type:"
#define stc3 0x0442 // "File Name:"
#define stc4 0x0443 // "Drives:"
#define lst1 0x0460 // files
#define lst2 0x0461 // directories
#define cmb1 0x0470 // file types
#define cmb2 0x0471 // drives
#define edt1 0x0480 // file name

// Templates in COMMDLG's resources.
#define FILEOPENORD 1536
#define FILESAVEORD 1537
#define PRINTDLGORD 1538
#define PRNSETUPDLGORD 1539

// ---- The Print and Print Setup dialogs ----

#pragma pack(push, 1)
struct PRINTDLG {
    DWORD lStructSize;          // sizeof(PRINTDLG), or the call fails with CDERR_STRUCTSIZE
    HWND hwndOwner;             // owner of the dialog, may be 0
    HGLOBAL hDevMode;           // in: 0 or a DEVMODE block; out: the chosen printer's settings
    HGLOBAL hDevNames;          // in: 0 or a DEVNAMES block; out: the chosen printer
    HDC hDC;                    // out: with PD_RETURNDC or PD_RETURNIC; the caller deletes it
    DWORD Flags;                // PD_ flags; the range chosen and PD_COLLATE come back
    UINT nFromPage;             // in and out with PD_PAGENUMS
    UINT nToPage;               //
    UINT nMinPage;              // the pages the document has
    UINT nMaxPage;              //
    UINT nCopies;               // in and out
    HINSTANCE hInstance;        // not kept: custom templates are refused
    LPARAM lCustData;           //
    DWORD lpfnPrintHook;        // not kept: hooks are refused
    DWORD lpfnSetupHook;        //
    SEGPTR lpPrintTemplateName; //
    SEGPTR lpSetupTemplateName; //
    HGLOBAL hPrintTemplate;     //
    HGLOBAL hSetupTemplate;     //
};

// A printer by its three names, at offsets from the block's first byte.
struct DEVNAMES {
    WORD wDriverOffset; // "PAGEPRN"
    WORD wDeviceOffset; // "Page Printer"
    WORD wOutputOffset; // "LPT1:"
    WORD wDefault;      // DN_DEFAULTPRN when it is WIN.INI's default printer
};
#pragma pack(pop)
static_assert(sizeof(PRINTDLG) == 52, "PRINTDLG keeps the Windows 3.1 layout");
static_assert(sizeof(DEVNAMES) == 8, "DEVNAMES keeps the Windows 3.1 layout");
typedef PRINTDLG* LPPRINTDLG;
typedef DEVNAMES* LPDEVNAMES;

#define DN_DEFAULTPRN 0x0001

#define PD_ALLPAGES 0x00000000L
#define PD_SELECTION 0x00000001L
#define PD_PAGENUMS 0x00000002L
#define PD_NOSELECTION 0x00000004L
#define PD_NOPAGENUMS 0x00000008L
#define PD_COLLATE 0x00000010L
#define PD_PRINTTOFILE 0x00000020L
#define PD_PRINTSETUP 0x00000040L
#define PD_NOWARNING 0x00000080L
#define PD_RETURNDC 0x00000100L
#define PD_RETURNIC 0x00000200L
#define PD_RETURNDEFAULT 0x00000400L
#define PD_SHOWHELP 0x00000800L
#define PD_ENABLEPRINTHOOK 0x00001000L
#define PD_ENABLESETUPHOOK 0x00002000L
#define PD_ENABLEPRINTTEMPLATE 0x00004000L
#define PD_ENABLESETUPTEMPLATE 0x00008000L
#define PD_ENABLEPRINTTEMPLATEHANDLE 0x00010000L
#define PD_ENABLESETUPTEMPLATEHANDLE 0x00020000L
#define PD_USEDEVMODECOPIES 0x00040000L
#define PD_DISABLEPRINTTOFILE 0x00080000L
#define PD_HIDEPRINTTOFILE 0x00100000L

#define PDERR_PRINTERCODES 0x1000
#define PDERR_SETUPFAILURE 0x1001
#define PDERR_PARSEFAILURE 0x1002
#define PDERR_RETDEFFAILURE 0x1003
#define PDERR_LOADDRVFAILURE 0x1004
#define PDERR_GETDEVMODEFAIL 0x1005
#define PDERR_INITFAILURE 0x1006
#define PDERR_NODEVICES 0x1007
#define PDERR_NODEFAULTPRN 0x1008
#define PDERR_DNDMMISMATCH 0x1009
#define PDERR_CREATEICFAILURE 0x100A
#define PDERR_PRINTERNOTFOUND 0x100B

// Control identifiers of the print dialogs.
#define psh1 0x0400 // "Setup..." in Print
#define rad1 0x0420 // All, in Print; Portrait, in Print Setup
#define rad2 0x0421 // Selection; Landscape
#define rad3 0x0422 // Pages; Default Printer
#define rad4 0x0423 // Specific Printer
#define grp1 0x0430 // Print Range; Printer
#define grp2 0x0431 // Orientation
#define grp3 0x0432 // Paper, in Print Setup (its Size: is stc2, the sizes cmb2)
#define edt2 0x0481 // To (edt1, the file name in the file dialogs, is From)
#define edt3 0x0482 // Copies
