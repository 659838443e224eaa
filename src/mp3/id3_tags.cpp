/*
 * Reads an ID3v1 tag from the last kBlockSize bytes of a range and turns its fixed-width fields
 * into text, a track number and a genre name. ReadFromStream locates and reads the block, then
 * hands it to Parse, which checks the mark and fills the members through FieldText. Without a tag
 * only Found changes and the other members keep their earlier values, so Found has to be tested
 * first.
 */
#include "mp3/id3_tags.h"

#include <cstring>

namespace catalix {

namespace {

// Offsets and lengths of the fields of the tag block.
constexpr size_t kMagicAt = 0, kMagicLength = 3;
constexpr size_t kTitleAt = 3, kArtistAt = 33, kAlbumAt = 63, kTextLength = 30;
constexpr size_t kYearAt = 93, kYearLength = 4;
constexpr size_t kCommentAt = 97, kCommentLength = 30;
// Bytes 125 and 126 lie inside the comment's 30 bytes, 97 to 126, so they are comment text unless
// byte 125 is zero.
constexpr size_t kTrackMarkerAt = 125;  // zero in the form with a track number
constexpr size_t kTrackAt = 126;
constexpr size_t kGenreAt = 127;
constexpr std::string_view kMagic = "TAG";

// The index is the genre number in the tag, so the order is fixed: 17 has to stay "Rock". A
// missing entry would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, 148> kGenreNames = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz",
    "Metal", "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno",
    "Industrial", "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno",
    "Ambient", "Trip-Hop", "Vocal", "Jazz+Funk", "Fusion", "Trance", "Classical", "Instrumental",
    "Acid", "House", "Game", "Sound Clip", "Gospel", "Noise", "AlternRock", "Bass", "Soul", "Punk",
    "Space", "Meditative", "Instrumental Pop", "Instrumental Rock", "Ethnic", "Gothic", "Darkwave",
    "Techno-Industrial", "Electronic", "Pop-Folk", "Eurodance", "Dream", "Southern Rock", "Comedy",
    "Cult", "Gangsta", "Top 40", "Christian Rap", "Pop/Funk", "Jungle", "Native American",
    "Cabaret", "New Wave", "Psychedelic", "Rave", "Showtunes", "Trailer", "Lo-Fi", "Tribal",
    "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical", "Rock & Roll", "Hard Rock",
    // The common extension.
    "Folk", "Folk/Rock", "National Folk", "Swing", "Fast Fusion", "Bebob", "Latin", "Revival",
    "Celtic", "Bluegrass", "Avantgarde", "Gothic Rock", "Progressive Rock", "Psychedelic Rock",
    "Symphonic Rock", "Slow Rock", "Big Band", "Chorus", "Easy Listening", "Acoustic", "Humour",
    "Speech", "Chanson", "Opera", "Chamber Music", "Sonata", "Symphony", "Booty Bass", "Primus",
    "Porn Groove", "Satire", "Slow Jam", "Club", "Tango", "Samba", "Folklore", "Ballad",
    "Power Ballad", "Rhythmic Soul", "Freestyle", "Duet", "Punk Rock", "Drum Solo", "Acapella",
    "Euro-House", "Dance Hall", "Goa", "Drum & Bass", "Club-House", "Hardcore", "Terror", "Indie",
    "BritPop", "Negerpunk", "Polsk Punk", "Beat", "Christian Gangs", "Heavy Metal", "Black Metal",
    "Crossover", "Contemporary Ch?", "Cristian Rock", "Merengue", "Salsa", "Thrash Metal", "Anime",
    "JPop", "Synthpop"};

// The text of a field: up to its first zero byte, trailing bytes of code 32
// and below removed. Leading bytes stay.
std::string FieldText(const uint8_t* block, size_t at, size_t length) {
  const auto* begin = reinterpret_cast<const char*>(block + at);
  // A full field has no zero byte of its own; the length keeps the search from running on into the
  // next field.
  const void* zero = std::memchr(begin, 0, length);
  size_t end = zero ? static_cast<size_t>(static_cast<const char*>(zero) - begin) : length;
  while (end > 0 && static_cast<unsigned char>(begin[end - 1]) <= 32) --end;
  return std::string(begin, end);
}

}  // namespace

const std::array<std::string_view, 148>& GenreNames() { return kGenreNames; }

void TID3v1Tag::ReadFromStream(ByteStream& stream, int64_t size) {
  Found = false;
  if (size < kBlockSize) return;
  // The range starts at the current position: with size 132 at position 417, the block is read
  // from 421.
  stream.Seek(stream.Position() + (size - kBlockSize));
  uint8_t block[kBlockSize];
  stream.ReadBuffer(block, sizeof block);
  Parse(block, sizeof block);
}

void TID3v1Tag::Parse(const uint8_t* block, size_t length) {
  Found = false;
  if (length < static_cast<size_t>(kBlockSize)) return;
  if (FieldText(block, kMagicAt, kMagicLength) != kMagic) return;

  Found = true;
  Title = FieldText(block, kTitleAt, kTextLength);
  Artist = FieldText(block, kArtistAt, kTextLength);
  Album = FieldText(block, kAlbumAt, kTextLength);
  Year = FieldText(block, kYearAt, kYearLength);
  // In the form with a track number the zero byte at 125 ends the comment,
  // so the track byte never becomes part of it.
  Comment = FieldText(block, kCommentAt, kCommentLength);
  // When byte 125 is not zero, byte 126 is comment text and must not pass for a number. Bytes 0
  // and 7 give track 7; 0 and 0 give 0, which means no track number.
  Track = (block[kTrackMarkerAt] == 0 && block[kTrackAt] != 0) ? block[kTrackAt] : 0;
  // GenreID keeps the raw byte, while numbers from 148 to 255 get an empty name instead of an
  // access past the table.
  GenreID = block[kGenreAt];
  Genre = GenreID < static_cast<int32_t>(kGenreNames.size()) ? std::string(kGenreNames[GenreID])
                                                             : std::string();
}

}  // namespace catalix
