#include "JsonText.h"

namespace net::detail {
namespace {

bool ValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t point = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2, point = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3, point = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4, point = c & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) {
      return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        return false;
      }
      point = (point << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and points past U+10FFFF are not UTF-8.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  static const char* hex = "0123456789abcdef";
  bool ascii = true;
  for (char c : text) {
    ascii &= static_cast<unsigned char>(c) < 0x80;
  }
  if (!ascii && !ValidUtf8(text)) {
    out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return;
  }
  out.reserve(out.size() + text.size() + 2);
  out.push_back('"');
  std::size_t clean = 0;  // start of the run not yet copied
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') {
      continue;
    }
    out.append(text.data() + clean, i - clean);
    clean = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        out += "\\u00";
        out.push_back(hex[c >> 4]);
        out.push_back(hex[c & 15]);
    }
  }
  out.append(text.data() + clean, text.size() - clean);
  out.push_back('"');
}

void AppendJson(std::string& out, const nlohmann::json& value) {
  if (value.is_string()) {
    AppendJsonString(out, value.get_ref<const std::string&>());
  } else {
    out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

bool ParseAsciiStringArray(std::string_view text, nlohmann::json& out) {
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
    return false;
  }
  nlohmann::json array = nlohmann::json::array();
  std::size_t i = 1;
  const std::size_t end = text.size() - 1;
  if (i == end) {
    out = std::move(array);
    return true;
  }
  std::string value;
  while (true) {
    if (i >= end || text[i] != '"') {
      return false;
    }
    ++i;
    value.clear();
    std::size_t clean = i;
    while (true) {
      if (i >= end) {
        return false;
      }
      const auto c = static_cast<unsigned char>(text[i]);
      if (c == '"') {
        break;
      }
      if (c < 0x20 || c >= 0x80) {
        return false;  // control characters and UTF-8: the general parser decides
      }
      if (c != '\\') {
        ++i;
        continue;
      }
      value.append(text.data() + clean, i - clean);
      if (i + 1 >= end) {
        return false;
      }
      switch (text[i + 1]) {
        case '"': value.push_back('"'); break;
        case '\\': value.push_back('\\'); break;
        case '/': value.push_back('/'); break;
        case 'n': value.push_back('\n'); break;
        case 'r': value.push_back('\r'); break;
        case 't': value.push_back('\t'); break;
        case 'b': value.push_back('\b'); break;
        case 'f': value.push_back('\f'); break;
        default: return false;  // \u escapes: the general parser decides
      }
      i += 2;
      clean = i;
    }
    value.append(text.data() + clean, i - clean);
    array.push_back(value);
    ++i;  // the closing quote
    if (i == end) {
      out = std::move(array);
      return true;
    }
    if (text[i] != ',') {
      return false;
    }
    ++i;
  }
}

}  // namespace net::detail
