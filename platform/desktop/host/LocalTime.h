#pragma once
#include <ctime>
#include <string>

// `when` in local time with a strftime format, such as "%Y-%m-%d %H:%M:%S".
std::string formatLocalTime(std::time_t when, const char* format);
