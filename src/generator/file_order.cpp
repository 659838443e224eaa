/*
 * Sorts the file names of a directory by a chosen order, reading one key per file and then sorting
 * the keys with their indexes. SortFiles gets each key through ReadKey, which turns a failed open
 * or read into a report and a mark that takes the file out. The names must come in already sorted
 * by name: kName relies on it, and so do ties and the handling of duplicates.
 */
#include "generator/file_order.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>

#include "media/image_facts.h"
#include "platform/host_name.h"
#include "text/natural_order.h"

namespace catalix {

namespace {

// A file's key: a number, or a text for the natural order; absent ones last.
struct Key {
  bool present = false;
  bool unreadable = false;  // the file is taken out
  int64_t number = 0;
  std::string text;
};

// The leading number of a track tag ("7", "07/12"); absent when none.
Key TrackKey(const std::string& track) {
  Key key;
  const char* end = track.data() + track.size();
  // Parsing stops at the slash, so "07/12" gives 7. An empty text, a leading space or a number too
  // large for int64_t is an error and leaves the key absent.
  key.present = std::from_chars(track.data(), end, key.number).ec == std::errc{};
  return key;
}

Key KeyOf(FileOrder order, FileSystem& fs, AudioFactsAhead* ahead, const CodePage& code_page,
          const std::string& dir, const std::string& item) {
  Key key;
  if (order == FileOrder::kNatural) {
    key.present = true;
    key.text = ShownText(&code_page, item);
    return key;
  }
  if (order == FileOrder::kSize || order == FileOrder::kModified) {
    const std::optional<FileFacts> facts = fs.GetFactsIn(dir, item);
    // A file without facts is kept with an absent key, not reported as unreadable.
    if (!facts) return key;
    key.present = order == FileOrder::kSize || facts->time_valid;
    key.number = order == FileOrder::kSize ? facts->size : facts->dos_time;
    return key;
  }
  const std::string name = dir + '\\' + item;
  if (order == FileOrder::kTrack) {
    // Facts read ahead save opening the file; without them it is opened and read here.
    if (const AudioFacts* facts = ahead ? ahead->Find(name) : nullptr) return TrackKey(facts->track);
    const std::unique_ptr<ByteStream> stream = fs.OpenStream(name);
    return TrackKey(ReadAudioFacts(*stream, name, code_page).track);
  }
  const std::unique_ptr<ByteStream> stream = fs.OpenStream(name);
  key.text = ReadImageFacts(*stream, false, true).taken;
  key.present = !key.text.empty();
  return key;
}

// KeyOf, with a file that cannot be read handed to `unreadable`.
Key ReadKey(FileOrder order, FileSystem& fs, AudioFactsAhead* ahead, const CodePage& code_page,
            const std::string& dir, const std::string& item, const UnreadableFile& unreadable) {
  const auto failed = [&](const Error& e) {
    unreadable(item, e);
    Key key;
    key.unreadable = true;
    return key;
  };
  // Only these three kinds of error take a file out. Anything else leaves SortFiles while items is
  // still as it came.
  try {
    return KeyOf(order, fs, ahead, code_page, dir, item);
  } catch (const StreamOpenError& e) {
    return failed(e);
  } catch (const StreamReadError& e) {
    return failed(e);
  } catch (const IoError& e) {
    return failed(e);
  }
}

bool KeyLess(FileOrder order, const Key& a, const Key& b) {
  if (order == FileOrder::kNatural) return NaturalLess(a.text, b.text);
  if (order == FileOrder::kTaken) return a.text < b.text;
  return a.number < b.number;
}

}  // namespace

FileOrder FileOrderNamed(std::string_view order) {
  // The position of a name is cast to the enumerator, so kFileOrderNames must keep the order of
  // FileOrder.
  for (size_t i = 0; i < std::size(kFileOrderNames); ++i)
    if (order == kFileOrderNames[i]) return static_cast<FileOrder>(i);
  return FileOrder::kName;
}

void SortFiles(FileOrder order, bool descending, FileSystem& fs, AudioFactsAhead* ahead,
               const CodePage& code_page, const std::string& dir, std::vector<std::string>& items,
               const UnreadableFile& unreadable) {
  if (items.size() < 2) return;
  if (order == FileOrder::kName) {
    if (descending) std::reverse(items.begin(), items.end());
    return;
  }
  // The items come in name order: a stable sort leaves ties in it. A file
  // listed twice (two masks) keeps its copies together.
  std::vector<std::pair<Key, size_t>> keyed;
  keyed.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    // Copying the key of the copy before saves a second read and reports an unreadable file once;
    // the mark is copied too, so both go.
    if (i > 0 && items[i] == items[i - 1]) {
      keyed.push_back({keyed.back().first, i});
      continue;
    }
    keyed.push_back({ReadKey(order, fs, ahead, code_page, dir, items[i], unreadable), i});
  }
  std::erase_if(keyed, [](const auto& entry) { return entry.first.unreadable; });
  std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& x, const auto& y) {
    // Absent keys go last in both directions: tracks 1, none, 2 become 2, 1, none when descending.
    if (x.first.present != y.first.present) return x.first.present;
    if (!x.first.present) return false;
    // Descending swaps the operands instead of reversing the result, so equal keys stay in name
    // order.
    return descending ? KeyLess(order, y.first, x.first) : KeyLess(order, x.first, y.first);
  });
  std::vector<std::string> sorted;
  sorted.reserve(keyed.size());
  // Each index occurs once in keyed, so no name is moved from twice.
  for (const auto& entry : keyed) sorted.push_back(std::move(items[entry.second]));
  items.swap(sorted);
}

}  // namespace catalix
