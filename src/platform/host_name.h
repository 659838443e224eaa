// Engine names of host entries that the job's code page cannot hold.
//
// A listing names a file or a directory by its job text when that converts
// back to the very host name. Otherwise (a name in a script the code page
// lacks, or bytes that are not UTF-8) it names it by the host name itself,
// between kHostNameOpen and kHostNameClose: no listed name holds a control
// character, so the mark is never part of a real name, and a path made of
// such names leads back to the entry exactly. The walk, the file facts and
// the reads of file contents use these names as they are; only the text
// written into a list, a caption or a message shows the name as the job's
// code page can (ShownText).
#pragma once

#include <string>
#include <string_view>

#include "platform/code_page.h"

namespace catalix {

inline constexpr char kHostNameOpen = '\x01';
inline constexpr char kHostNameClose = '\x02';

// True when `text` holds a host name mark.
inline bool HoldsHostName(std::string_view text) {
  return text.find(kHostNameOpen) != std::string_view::npos;
}

// The engine name of the host name `host` (one name, no "/") into `out`:
// its job text when that is exact (true), the marked host name otherwise.
bool EngineNameOfHost(const CodePage& code_page, std::string_view host, std::string& out);

// UTF-8 of an engine text (a name, a path or a message naming one): each
// marked host name as its bytes are, the rest converted from `code_page`.
std::string EngineTextToUtf8(const CodePage& code_page, std::string_view text);

// The job text that shows the engine text `text`: each marked host name as
// CodePage::FromHostName gives it (`code_page` null: its bytes as they
// are), the rest as it is.
std::string ShownText(const CodePage* code_page, std::string_view text);

}  // namespace catalix
