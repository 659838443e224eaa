// The MIME type of a file's content, through libmagic.
#pragma once

#include <string>

#include "platform/byte_stream.h"

namespace catalix {

// The MIME type libmagic gives for the first bytes of `stream`
// ("text/plain", "image/png", "application/octet-stream"; "inode/x-empty"
// for an empty file); empty when libmagic or its database is missing. One
// magic handle per thread, loaded at its first use.
std::string MimeTypeOf(ByteStream& stream);

}  // namespace catalix
