// What GDI tells the windows: palette realizations broadcast to every top-level window, the print
// queue's changes posted to the Print Manager, and which windows may realize a foreground palette.
#pragma once

#include "gdi/system_notices.h"

namespace win16::user {

class User;

class GdiNotices : public gdi::SystemNotices {
  public:
    explicit GdiNotices(User& user) : user_(user) {}

    bool inForeground(HWND hwnd) const override;
    void paletteIsChanging(HWND hwnd) override;
    void paletteChanged(HWND hwnd) override;
    void spoolerStatus(WORD jobsLeft) override;
    void sysColorsChanged() override;

  private:
    User& user_;
};

} // namespace win16::user
