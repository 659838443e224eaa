// Engine names of host entries that a list line cannot hold as they are.
//
// A listing names a file or a directory by its job text when that converts
// back to the very host name and holds neither a "\" nor a control
// character. Otherwise (a name in a script the code page lacks, bytes that
// are not UTF-8, a "\" or a control character, all of which Linux allows) it
// names it by the host name itself, between kHostNameOpen and
// kHostNameClose. Inside the marks the bytes kHostNameOpen, kHostNameClose,
// kHostNameEscape and "\" are written as kHostNameEscape and the byte XOR
// 0x40, so the mark is never part of a name, a marked name never holds the
// drive path's separator, and a path made of such names leads back to the
// entry exactly. The walk, the file facts and the reads of file contents use
// these names as they are; only the text written into a list, a caption or a
// message shows the name as the job's code page can (ShownText).
#pragma once

#include <string>
#include <string_view>

#include "platform/code_page.h"

namespace catalix {

inline constexpr char kHostNameOpen = '\x01';
inline constexpr char kHostNameClose = '\x02';
inline constexpr char kHostNameEscape = '\x03';

// True when `text` holds a host name mark.
inline bool HoldsHostName(std::string_view text) {
  return text.find(kHostNameOpen) != std::string_view::npos;
}

// True when the host name `host` holds a byte no list line or drive path can
// hold as it is: a "\" or a control character.
bool HoldsUnwritableByte(std::string_view host);

// The engine name of the host name `host` (one name, no "/") into `out`:
// its job text when that is exact (true), the marked host name otherwise.
bool EngineNameOfHost(const CodePage& code_page, std::string_view host, std::string& out);

// The marked form of the host name `host`, whatever the code page holds.
std::string MarkedHostName(std::string_view host);

// The host name that one engine name (no "\") stands for: the inside of
// its mark, unescaped, or the name itself when it is not marked.
std::string HostNameOfPart(std::string_view part);

// UTF-8 of an engine text (a name, a path or a message naming one): each
// marked host name as its bytes are, the rest converted from `code_page`.
std::string EngineTextToUtf8(const CodePage& code_page, std::string_view text);

// EngineTextToUtf8 for a path to be mapped onto the host: a "\" inside a
// marked name stays escaped (kHostNameEscape and its byte), so that the
// drive map turns only the separators into "/"; HostPathUnescaped then
// gives the host path.
std::string EngineTextToEscapedUtf8(const CodePage& code_page, std::string_view text);
std::string HostPathUnescaped(std::string host);

// The job text that shows the engine text `text`: each marked host name as
// CodePage::FromHostName gives it (`code_page` null: its bytes as they
// are), with "?" for a "\" or a control character in it, the rest as it is.
std::string ShownText(const CodePage* code_page, std::string_view text);

}  // namespace catalix
