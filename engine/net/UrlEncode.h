#pragma once
// Percent-encodes every byte but the unreserved characters (letters, digits, - _ . ~), so a value
// taken from settings or a download can never add a parameter or change the path of an address.
#include <string>

std::string UrlEncode(const std::string& text);
