#include "media/exif_block.h"

#include <libexif/exif-data.h>
#include <libexif/exif-utils.h>

#include <cstring>

#include "media/image_facts.h"

namespace catalix {

namespace {

constexpr std::string_view kExifHeader("Exif\0\0", 6);

int Orientation(ExifData* data) {
  ExifEntry* entry = exif_data_get_entry(data, EXIF_TAG_ORIENTATION);
  if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->size < 2 || !entry->data) return 0;
  const int value = exif_get_short(entry->data, exif_data_get_byte_order(data));
  return value >= 1 && value <= 8 ? value : 0;
}

std::string Taken(ExifData* data) {
  ExifEntry* entry = exif_data_get_entry(data, EXIF_TAG_DATE_TIME_ORIGINAL);
  if (!entry || entry->format != EXIF_FORMAT_ASCII || !entry->data) return {};
  const auto* text = reinterpret_cast<const char*>(entry->data);
  return ExifDateTime(std::string_view(text, strnlen(text, entry->size)));
}

}  // namespace

ExifFacts ReadExifBlock(std::string_view block) {
  // libexif takes a block that starts with the "Exif" header (else it looks
  // for JPEG markers).
  std::string with_header;
  if (block.substr(0, kExifHeader.size()) != kExifHeader) {
    with_header.assign(kExifHeader).append(block);
    block = with_header;
  }
  ExifFacts facts;
  ExifData* data = exif_data_new();
  if (!data) return facts;
  // Read the block as it is: the default would add the entries the standard
  // requires, with made-up values.
  exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  exif_data_load_data(data, reinterpret_cast<const unsigned char*>(block.data()),
                      static_cast<unsigned int>(block.size()));
  facts.orientation = Orientation(data);
  facts.taken = Taken(data);
  exif_data_unref(data);
  return facts;
}

}  // namespace catalix
