// Dynamic data exchange as Windows 3.1 defines it: the records that travel in GMEM_DDESHARE blocks and
// how each WM_DDE_ message packs its lParam. The message numbers come with windows.h.
//
//   WM_DDE_INITIATE   SendMessage(HWND_BROADCAST, ..., client, MAKELPARAM(aApplication, aTopic));
//                     an atom of 0 matches any application or topic
//   WM_DDE_ACK        to INITIATE, sent: MAKELPARAM(aApplication, aTopic), atoms of the server's own
//                     to the others, posted: MAKELPARAM(wStatus, aItem), or (wStatus, hCommands) for
//                     EXECUTE; wStatus is a DDEACK
//   WM_DDE_REQUEST    MAKELPARAM(cfFormat, aItem)
//   WM_DDE_DATA       MAKELPARAM(hData, aItem); hData holds a DDEDATA, 0 for a warm link's notice
//   WM_DDE_ADVISE     MAKELPARAM(hOptions, aItem); hOptions holds a DDEADVISE
//   WM_DDE_UNADVISE   MAKELPARAM(cfFormat, aItem); an item of 0 ends every link
//   WM_DDE_POKE       MAKELPARAM(hData, aItem); hData holds a DDEPOKE
//   WM_DDE_EXECUTE    MAKELPARAM(0, hCommands); hCommands holds the command text
//   WM_DDE_TERMINATE  0
//
// Every message but INITIATE and its ACKs is posted; wParam is always the sender's window. Who frees
// what: the receiver of a block frees it when it has used it and the record's fRelease says so, or for
// an ADVISE once it has acknowledged it positively; after a negative ACK the sender frees its block. The
// receiver of an EXECUTE returns hCommands in its ACK, and the sender frees it then. An item atom is
// deleted by whoever receives it last, unless it goes back in the reply.
#pragma once

#include <windows.h>

#pragma pack(push, 1)

// The status word of a WM_DDE_ACK.
struct DDEACK {
    WORD bAppReturnCode : 8;
    WORD reserved : 6;
    WORD fBusy : 1;
    WORD fAck : 1;
};

// What WM_DDE_ADVISE asks for: a warm link (fDeferUpd: DATA with no data, only the notice) and whether
// each DATA wants an ACK.
struct DDEADVISE {
    WORD reserved : 14;
    WORD fDeferUpd : 1;
    WORD fAckReq : 1;
    SHORT cfFormat;
};

// The block of WM_DDE_DATA: fResponse for an answer to a REQUEST (else a link's update), fRelease when
// the receiver frees it, fAckReq when the receiver must acknowledge. Value runs to the block's end.
struct DDEDATA {
    WORD unused : 12;
    WORD fResponse : 1;
    WORD fRelease : 1;
    WORD reserved : 1;
    WORD fAckReq : 1;
    SHORT cfFormat;
    BYTE Value[1];
};

// The block of WM_DDE_POKE.
struct DDEPOKE {
    WORD unused : 13;
    WORD fRelease : 1;
    WORD fReserved : 2;
    SHORT cfFormat;
    BYTE Value[1];
};

// The options of a link, as a server keeps them.
struct DDELN {
    WORD unused : 13;
    WORD fRelease : 1;
    WORD fDeferUpd : 1;
    WORD fAckReq : 1;
    SHORT cfFormat;
};

#pragma pack(pop)

static_assert(sizeof(DDEACK) == 2 && sizeof(DDEADVISE) == 4 && sizeof(DDEDATA) == 5 && sizeof(DDEPOKE) == 5 &&
                  sizeof(DDELN) == 4,
              "DDE records keep the Windows 3.1 layout");
