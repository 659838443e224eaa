// Escapes that make a text safe inside a URL or an HTML document.
#pragma once

#include <string>
#include <string_view>

namespace catalix {

// `bytes` percent-encoded as RFC 3986 says: the unreserved characters
// (letters, digits, "-", ".", "_", "~") stay, every other byte becomes "%XX"
// (upper-case hex); with `keep_slash` "/" stays too, for paths. The bytes
// are those of the text's UTF-8 form.
std::string PercentEncoded(std::string_view bytes, bool keep_slash);

// `text` with "&", "<", ">", "\"" and "'" written as HTML character
// references; every other byte stays.
std::string HtmlEscaped(std::string_view text);

}  // namespace catalix
