#pragma once

#include <string>
#include <string_view>

// The error box's text: the message, with "." added when its last character sorts after ".".
std::string ErrorBoxText(std::string_view message_cp932);
