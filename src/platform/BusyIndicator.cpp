/*
 * A file-local pointer holds the installed indicator; each BusyScope copies it when built and ends
 * that same one when destroyed.
 */
#include "platform/BusyIndicator.h"

namespace {

IBusyIndicator* gIndicator = nullptr;

} // namespace

void SetBusyIndicator(IBusyIndicator* indicator) {
    gIndicator = indicator;
}

BusyScope::BusyScope(bool on) : indicator_(on ? gIndicator : nullptr) {
    if (indicator_) indicator_->Begin();
}

BusyScope::~BusyScope() {
    if (indicator_) indicator_->End();
}
