// A stand-in for an English culture's "{0:n0}" / "{0:n2}" and their parse-back,
// so the formatter algorithms can be checked on their own.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

struct EnglishNumbers {
  std::string formatN(double v, int decimals) const {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    std::size_t start = s[0] == '-' ? 1 : 0;
    std::size_t dot = s.find('.');
    std::size_t end = dot == std::string::npos ? s.size() : dot;
    std::string out = s.substr(0, start);
    for (std::size_t i = start; i < end; ++i) {
      if (i > start && (end - i) % 3 == 0) out += ',';
      out += s[i];
    }
    out += s.substr(end);
    return out;
  }
  std::optional<double> parseNumber(const std::string& text) const {
    std::string t;
    for (char c : text)
      if (c != ',') t += c;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (end == t.c_str()) return std::nullopt;
    return v;
  }
};
