#pragma once

namespace platform {

// The application's hint delay, 600 ms, through a style wrapping the current one; once only.
// A style change re-polishes every widget there is, so the program makes it before its first
// window; the mob window's creation step makes it too, for whoever creates that window alone.
void SetApplicationHintDelay();

}  // namespace platform
