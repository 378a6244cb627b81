// What GDI tells the windows about and asks of them: new system colours, palette realizations that
// change the system palette, the print queue's comings and goings, and which window is in the foreground. The
// user layer implements this and installs it; without one GDI tells nobody and nothing is in the foreground.
#pragma once

#include "win16/types.h"

namespace win16::gdi {

class SystemNotices {
  public:
    virtual ~SystemNotices() = default;

    // Whether drawing through a DC of this window may realize a foreground palette: the window is the
    // active window or lies within it.
    virtual bool inForeground(HWND hwnd) const = 0;
    // A foreground realization by the window is about to change the system palette, and has changed it.
    virtual void paletteIsChanging(HWND hwnd) = 0;
    virtual void paletteChanged(HWND hwnd) = 0;
    // A job joined or left the print queue; jobsLeft are still in it.
    virtual void spoolerStatus(WORD jobsLeft) = 0;
    // SetSysColors changed the colours: windows learn of it and repaint.
    virtual void sysColorsChanged() = 0;
};

} // namespace win16::gdi
