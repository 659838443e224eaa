/*
 * Keeps one check pointer per thread; nested guards save and restore it through previous_, so they
 * must end in reverse order, on their own thread.
 */
#include "platform/read_check.h"

#include <utility>

namespace catalix {

namespace {
thread_local const std::function<void()>* g_check = nullptr;
}  // namespace

ScopedReadCheck::ScopedReadCheck(std::function<void()> check)
    : check_(std::move(check)), previous_(g_check) {
  g_check = &check_;
}

ScopedReadCheck::~ScopedReadCheck() { g_check = previous_; }

void PollReadCheck() {
  if (g_check && *g_check) (*g_check)();
}

const std::function<void()>* CurrentReadCheck() { return g_check; }

}  // namespace catalix
