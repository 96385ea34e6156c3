#pragma once

// Long work shows the user that the program is busy through this interface: the label designer
// installs one that shows the wait cursor; the command-line tool and tests install none, and then
// nothing is shown.
class IBusyIndicator {
public:
    virtual ~IBusyIndicator() = default;
    // Begin and End come in pairs and may nest.
    virtual void Begin() = 0;
    virtual void End() = 0;
};

// Installs an indicator (not owned); nullptr removes it.
void SetBusyIndicator(IBusyIndicator* indicator);

// Shows the installed indicator from construction to destruction; does nothing when none is
// installed or when constructed with false. Ends the indicator it began, even if another is
// installed meanwhile.
class BusyScope {
public:
    explicit BusyScope(bool on = true);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    IBusyIndicator* indicator_ = nullptr;
};
