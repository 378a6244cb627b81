#include "comm/comm_layer.h"

#include <stdexcept>

#include "comm/host_line.h"
#include "comm/null_modem_line.h"
#include "win16/constants.h"
#include "win16/user.h"

namespace win16::comm {

CommLayer* CommLayer::current_ = nullptr;

CommLayer::CommLayer(user::User& user, const std::vector<PortDevice>& devices)
    : user_(user), previous_(current_) {
    for (std::size_t i = 0; i < kPortCount; ++i)
        ports_[i] = std::make_unique<CommPort>(static_cast<BYTE>(i));
    std::array<const std::string*, kPortCount> mapped{};
    for (const PortDevice& d : devices)
        if (d.port >= 1 && d.port <= static_cast<int>(kPortCount)) mapped[d.port - 1] = &d.device;

    auto clock = [this] { return now(); };
    for (std::size_t i = 0; i < kPortCount; ++i) {
        CommPort& p = *ports_[i];
        std::string name = "COM" + std::to_string(i + 1);
        if (!mapped[i]) {
            if (i < 2)
                p.setLine(
                    std::make_unique<NullModemLine>(mapped[1 - i] ? nullptr : ports_[1 - i].get(), clock));
        } else if (*mapped[i] == kPtyDevice) {
            std::string error;
            if (auto pty = PtyLine::create(error)) {
                notes_.push_back(name + " is " + pty->name());
                p.setLine(std::move(pty));
            } else {
                errors_.push_back(name + ": " + error);
            }
        } else {
            p.setLine(std::make_unique<DeviceLine>(*mapped[i]));
        }
    }

    current_ = this;
    exitHandler_ = user_.scheduler().addExitHandler([this](kernel::Task& t) { taskEnded(t.handle()); });
    windowFreed_ = user_.addWindowFreedHandler([this](HWND hwnd) {
        for (auto& p : ports_)
            p->forgetWindow(hwnd);
    });
}

CommLayer::~CommLayer() {
    for (auto& p : ports_)
        p->close();
    user_.removeWindowFreedHandler(windowFreed_);
    user_.scheduler().removeExitHandler(exitHandler_);
    for (WORD sel : eventSelectors_)
        if (sel) user_.kernel().selectors().free(sel);
    current_ = previous_;
}

CommLayer& CommLayer::current() {
    if (!current_) throw std::logic_error("no comm layer is installed");
    return *current_;
}

CommPort* CommLayer::port(INT id) {
    if (id < 0 || id >= static_cast<INT>(kPortCount)) return nullptr;
    return ports_[static_cast<std::size_t>(id)].get();
}

SEGPTR CommLayer::eventWord(CommPort& port) {
    WORD& sel = eventSelectors_[port.id()];
    if (!sel)
        sel = user_.kernel().selectors().allocate(sizeof(UINT), kernel::SegmentKind::Tool,
                                                  kernel::Protection::Writable, kernel::Contents::Zeroed);
    return sel ? MAKELP(sel, 0) : 0;
}

bool CommLayer::poll() {
    DWORD t = now();
    for (auto& p : ports_)
        p->pump(t);
    bool posted = false;
    for (auto& p : ports_)
        if (auto flags = p->takeNotification(t))
            posted = PostMessage(p->notifyWindow(), WM_COMMNOTIFY, p->id(), MAKELONG(*flags, 0)) || posted;
    return posted;
}

std::optional<DWORD> CommLayer::nextDue() const {
    std::optional<DWORD> first;
    DWORD t = now();
    for (const auto& p : ports_)
        if (auto at = p->receiveTimeoutAt())
            if (!first || static_cast<LONG>(*at - t) < static_cast<LONG>(*first - t)) first = *at;
    return first;
}

void CommLayer::taskEnded(HTASK task) {
    // A program that ends without CloseComm would otherwise keep the port busy for the whole session.
    for (auto& p : ports_)
        if (p->isOpen() && p->owner() == task) p->close();
}

} // namespace win16::comm
