/*
 * Simulates a file system in memory, as a tree of nodes under one root, with errors, vanishing
 * entries and pauses that a test plans beforehand. Names are cut into parts and walked from the
 * root by Find and ParentOf; the Add methods build the tree through Put or, for a raw file name,
 * AddFileIn. A call that can be made to fail first passes Enter, which logs it, picks the planned
 * error and runs the hook, and only then takes the mutex guarding tree and plans. CallGate uses
 * that hook to hold one call in place until it is let go.
 */
#include "testing/memory_file_system.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/errors.h"
#include "platform/forwarding_file_system.h"
#include "platform/host_name.h"
#include "platform/list_writer.h"
#include "platform/listing_rules.h"
#include "platform/shown_order.h"
#include "text/ascii_case.h"
#include "text/name_order.h"

namespace catalix {

namespace {

// Links followed in a row before a name counts as not found (a loop).
constexpr int kMostLinks = 40;

// The parts of a name: "." dropped, ".." taking the part before it away
// (never the drive), the drive letter upper case.
std::vector<std::string> PartsOf(const std::string& name) {
  std::vector<std::string> parts;
  // An empty name gives no parts, which Find takes as the root. "c:\a\.\b\..\x" gives "C:", "a",
  // "x".
  for (size_t start = 0; start <= name.size();) {
    size_t end = name.find('\\', start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // The first part stays whatever follows it, so "C:\..\x" is "C:\x".
      if (parts.size() > 1) parts.pop_back();
      continue;
    }
    if (parts.empty() && part.size() == 2 && part[1] == ':') part[0] = AsciiUpper(part[0]);
    // The tree is keyed by host names, so a marked name that a listing gave out is turned back
    // here and finds its node again.
    parts.push_back(HoldsHostName(part) ? HostNameOfPart(part) : std::move(part));
  }
  return parts;
}

// The engine name of a child: a name no list line can hold is marked, as
// a host listing marks it.
std::string EngineName(const std::string& name) {
  return HoldsUnwritableByte(name) ? MarkedHostName(name) : name;
}

// One spelling of each name: its parts joined by "\".
std::string KeyOf(const std::string& name) {
  // Planned faults, read limits and Count compare names in this form, so "c:\a\.\b" and "C:\a\b"
  // meet. Links are not resolved: a fault set on a link's target does not fire for a call that
  // uses the link's name.
  std::string key;
  for (const std::string& part : PartsOf(name)) key.append(key.empty() ? "" : "\\").append(part);
  return key;
}

// Gives the first `good` bytes of `inner`, then throws IoError `code`.
class FailingStream : public ByteStream {
 public:
  FailingStream(std::unique_ptr<ByteStream> inner, int64_t good, int code)
      : inner_(std::move(inner)), good_(good), code_(code) {}
  int64_t Size() override { return inner_->Size(); }
  int64_t Position() const override { return inner_->Position(); }
  void Seek(int64_t position) override { inner_->Seek(position); }
  size_t Read(void* buffer, size_t count) override {
    // The limit is a position in the file, not a sum of bytes read, so seeking back makes the good
    // part readable again. With 10 good bytes and the position at 8, a read of 5 is cut to 2 and
    // the next one throws.
    const int64_t left = good_ - inner_->Position();
    if (left <= 0) throw IoError(code_);
    return inner_->Read(buffer, std::min<size_t>(count, static_cast<size_t>(left)));
  }

 private:
  std::unique_ptr<ByteStream> inner_;
  int64_t good_;
  int code_;
};

}  // namespace

// One entry of the tree, owned by its parent's `children`; erasing or replacing it there frees it
// with everything below. Pointers to nodes are therefore good only while the mutex is held.
struct MemoryFileSystem::Node {
  enum class Kind { kDir, kFile, kLink, kSystem } kind = Kind::kDir;
  // Drawn from next_id_ when the node enters the tree, while the root keeps 0. It is the identity
  // reported for directories, so one reached by two names shows the same id.
  uint64_t id = 0;
  // Empty when no time was given; GetFacts then reports the time as not valid.
  std::optional<uint32_t> time;
  std::map<std::string, std::unique_ptr<Node>> children;  // of a directory
  std::shared_ptr<std::string> bytes;                     // of a file held in memory
  // Where this is set it wins over `bytes`, which such a file lacks until something writes to it.
  StreamFactory open;                                     // of a file made at each opening
  int64_t size = 0;                                       // of a file made at each opening
  std::string target;                                     // of a link
  bool mount = false;  // a link that is a second mount of the directory it leads to

  int64_t Size() const { return kind != Kind::kFile ? 0 : open ? size : int64_t(bytes->size()); }
};

namespace {

// Lists are written onto files only: a link, a directory or a system entry
// at the name is refused as a host refuses it.
template <typename NodeT>
void RefuseAnythingButAFile(const NodeT& node) {
  switch (node.kind) {
    case NodeT::Kind::kFile: return RefuseUnlessRegularFile(S_IFREG);
    case NodeT::Kind::kLink: return RefuseUnlessRegularFile(S_IFLNK);
    case NodeT::Kind::kDir: return RefuseUnlessRegularFile(S_IFDIR);
    case NodeT::Kind::kSystem: return RefuseUnlessRegularFile(S_IFIFO);
  }
}

}  // namespace

// Has two modes. Without `replace` each line lands at once in the string shared with the node, so
// readers of the tree see it before Close. With `replace` the lines gather in `copy_`, and the old
// file stays untouched unless Close succeeds; a writer dropped without Close changes nothing.
class MemoryFileSystem::Writer : public TextWriter {
 public:
  // Writes into `file`, or with `replace` into a copy that Close() puts in
  // its place.
  Writer(MemoryFileSystem& fs, std::string name, std::shared_ptr<std::string> file, bool replace)
      : fs_(fs), name_(std::move(name)), file_(std::move(file)), replace_(replace) {}

  void WriteLine(std::string_view line) override {
    if (closed_) return;
    // Enter takes the mutex itself and may block in the hook, so it must come before the lock. A
    // planned error throws here before anything is added.
    if (const int code = fs_.Enter(Op::kWriteLine, name_)) throw IoError(code);
    std::lock_guard lock(fs_.mutex_);
    std::string& out = replace_ ? copy_ : *file_;
    out.append(line).append(line_end_bytes());
  }
  // Writes `bytes` as they are.
  void WriteBytes(std::string_view bytes) {
    // Does not pass Enter, so these bytes show up in neither the log nor the call counts.
    std::lock_guard lock(fs_.mutex_);
    (replace_ ? copy_ : *file_).append(bytes);
  }
  void Flush() override {}
  void Close() override {
    if (closed_) return;
    // Set before anything can throw: after a failed Close, a second one does nothing and the
    // replacement is not put in place later.
    closed_ = true;
    if (const int code = fs_.Enter(Op::kClose, name_)) throw IoError(code);
    if (!replace_) return;
    std::lock_guard lock(fs_.mutex_);
    std::string base;
    // Looked up again instead of kept from the opening, since the folder may have been removed or
    // replaced between the two.
    Node* dir = fs_.ParentOf(name_, base);
    if (!dir) throw IoError(3);
    // What took the file's place meanwhile is refused, as on a host.
    const auto it = dir->children.find(base);
    if (it != dir->children.end()) {
      const Node& old = *it->second;
      RefuseAnythingButAFile(old);
      // A file that already holds the text stays, with its time and id.
      if (old.kind == Node::Kind::kFile && !old.open && old.bytes && *old.bytes == copy_) return;
    }
    // A new node, not a new text in the old one: the file gets a fresh id and has no time, and a
    // writer still holding the old string no longer reaches the file.
    auto node = std::make_unique<Node>();
    node->kind = Node::Kind::kFile;
    node->id = fs_.next_id_++;
    node->bytes = std::make_shared<std::string>(std::move(copy_));
    dir->children[base] = std::move(node);
  }

 private:
  MemoryFileSystem& fs_;
  std::string name_;
  std::shared_ptr<std::string> file_;
  bool replace_;
  bool closed_ = false;
  std::string copy_;
};

MemoryFileSystem::MemoryFileSystem() : root_(std::make_unique<Node>()) {}
MemoryFileSystem::~MemoryFileSystem() = default;

// Gives null for a missing name, a step through something that is no directory, or too many links.
// With `follow` false a link at the end of the name is returned itself, while links in the middle
// are still followed. The caller holds the mutex.
MemoryFileSystem::Node* MemoryFileSystem::Find(const std::string& name, bool follow) const {
  // Walks the parts, following links; `hops` counts the links followed.
  int hops = 0;
  // The nested walks share `hops`, so two links that point at each other end after kMostLinks
  // steps instead of recursing for ever.
  std::function<Node*(const std::vector<std::string>&, bool)> walk =
      [&](const std::vector<std::string>& parts, bool follow_last) -> Node* {
    Node* node = root_.get();
    for (size_t i = 0; i < parts.size(); ++i) {
      if (node->kind != Node::Kind::kDir) return nullptr;
      const auto it = node->children.find(parts[i]);
      if (it == node->children.end()) return nullptr;
      node = it->second.get();
      if (node->kind == Node::Kind::kLink && (follow_last || i + 1 < parts.size())) {
        if (++hops > kMostLinks) return nullptr;
        // A target is walked from the root, not from the link's folder, so it has to be a full
        // name.
        node = walk(PartsOf(node->target), true);
        if (!node) return nullptr;
      }
    }
    return node;
  };
  return walk(PartsOf(name), follow);
}

// Finds the folder that holds `name` and puts the last part in `base`, whether or not such a child
// exists. Links on the way are followed but the last part is not, so callers see a link there as a
// link. A name of one part, such as "C:", has no parent here.
MemoryFileSystem::Node* MemoryFileSystem::ParentOf(const std::string& name,
                                                   std::string& base) const {
  std::vector<std::string> parts = PartsOf(name);
  if (parts.size() < 2) return nullptr;
  base = parts.back();
  parts.pop_back();
  std::string dir;
  for (const std::string& part : parts) dir.append(dir.empty() ? "" : "\\").append(part);
  Node* node = Find(dir);
  return node && node->kind == Node::Kind::kDir ? node : nullptr;
}

// Hangs `node` at `name`, replacing what was there, and makes the folders on the way: adding
// "C:\a\b.txt" to an empty tree first makes "C:" and "a". The mutex is taken here, so callers must
// not hold it.
void MemoryFileSystem::Put(const std::string& name, std::unique_ptr<Node> node) {
  std::lock_guard lock(mutex_);
  const std::vector<std::string> parts = PartsOf(name);
  if (parts.empty()) return;
  Node* dir = root_.get();
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    // The lookup inserts an empty slot for a missing part; the branch below fills it before
    // anything else walks the tree.
    std::unique_ptr<Node>& child = dir->children[parts[i]];
    Node* next = child && child->kind == Node::Kind::kLink ? Find(child->target) : child.get();
    // A file or a dead link in the middle of the path gives way to a new directory, while a link
    // to a directory is kept and the entry goes into its target.
    if (!next || next->kind != Node::Kind::kDir) {
      child = std::make_unique<Node>();
      child->id = next_id_++;
      next = child.get();
    }
    dir = next;
  }
  node->id = next_id_++;
  dir->children[parts.back()] = std::move(node);
}

void MemoryFileSystem::AddDir(const std::string& dir) {
  {
    // The check comes first because Put would replace an existing directory by an empty one and
    // lose its children. The block ends the lock before Put takes it again.
    std::lock_guard lock(mutex_);
    const Node* node = Find(dir);
    if (node && node->kind == Node::Kind::kDir) return;
  }
  Put(dir, std::make_unique<Node>());
}

void MemoryFileSystem::AddFile(const std::string& name, std::string bytes,
                               std::optional<uint32_t> dos_time) {
  auto node = std::make_unique<Node>();
  node->kind = Node::Kind::kFile;
  node->bytes = std::make_shared<std::string>(std::move(bytes));
  node->time = dos_time;
  Put(name, std::move(node));
}

void MemoryFileSystem::AddStream(const std::string& name, StreamFactory open, int64_t size) {
  auto node = std::make_unique<Node>();
  node->kind = Node::Kind::kFile;
  // An empty factory becomes one that returns no stream. `open` is then still set, so Size and
  // StreamOf never reach for the missing `bytes`, and opening the file fails.
  node->open = open ? std::move(open) : [] { return std::unique_ptr<ByteStream>(); };
  node->size = size;
  Put(name, std::move(node));
}

// Takes `base` as one raw child name, without cutting it at "\" or resolving dots, which Put would
// do. This allows file names that only a host could hold.
void MemoryFileSystem::AddFileIn(const std::string& dir, const std::string& base,
                                 std::string bytes) {
  AddDir(dir);
  auto node = std::make_unique<Node>();
  node->kind = Node::Kind::kFile;
  node->bytes = std::make_shared<std::string>(std::move(bytes));
  std::lock_guard lock(mutex_);
  node->id = next_id_++;
  Find(dir)->children[base] = std::move(node);
}

void MemoryFileSystem::AddLink(const std::string& name, const std::string& target) {
  auto node = std::make_unique<Node>();
  node->kind = Node::Kind::kLink;
  node->target = target;
  Put(name, std::move(node));
}

void MemoryFileSystem::AddMount(const std::string& name, const std::string& target) {
  auto node = std::make_unique<Node>();
  node->kind = Node::Kind::kLink;
  node->target = target;
  // The one difference from AddLink: ListSubdirs then reports the entry as a plain directory, not
  // as a link.
  node->mount = true;
  Put(name, std::move(node));
}

std::unique_ptr<FileSystem> MemoryFileSystem::ForAnotherThread() {
  return std::make_unique<ForwardingFileSystem>(*this);
}

void MemoryFileSystem::AddSystemEntry(const std::string& name) {
  auto node = std::make_unique<Node>();
  node->kind = Node::Kind::kSystem;
  Put(name, std::move(node));
}

void MemoryFileSystem::Remove(const std::string& name) {
  std::lock_guard lock(mutex_);
  std::string base;
  // A link is removed itself and its target stays; a missing name is no error.
  if (Node* dir = ParentOf(name, base)) dir->children.erase(base);
}

// A look from outside: it is not logged and no planned error touches it. A file made by a factory
// gives nothing, as it has no stored bytes.
std::optional<std::string> MemoryFileSystem::Contents(const std::string& name) const {
  std::lock_guard lock(mutex_);
  const Node* node = Find(name);
  if (!node || node->kind != Node::Kind::kFile || !node->bytes) return std::nullopt;
  return *node->bytes;
}

std::vector<MemoryFileSystem::Call> MemoryFileSystem::Log() const {
  std::lock_guard lock(mutex_);
  return log_;
}

int MemoryFileSystem::Count() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(log_.size());
}

int MemoryFileSystem::Count(Op op) const {
  std::lock_guard lock(mutex_);
  int count = 0;
  for (const Call& call : log_) count += call.op == op;
  return count;
}

int MemoryFileSystem::Count(Op op, const std::string& name) const {
  // The log keeps names as they were spelled, so both sides are brought to one form before
  // comparing.
  const std::string key = KeyOf(name);
  std::lock_guard lock(mutex_);
  int count = 0;
  for (const Call& call : log_) count += call.op == op && KeyOf(call.name) == key;
  return count;
}

void MemoryFileSystem::ClearLog() {
  std::lock_guard lock(mutex_);
  // Only the log is emptied. The counts behind FailAtCall go on, so its `nth` still includes the
  // calls made before.
  log_.clear();
}

void MemoryFileSystem::FailOn(Op op, const std::string& name, int code) {
  std::lock_guard lock(mutex_);
  // The 0 is never a call's number, so this fault goes by name alone and fires at each matching
  // call.
  faults_.push_back({op, KeyOf(name), 0, code});
}

void MemoryFileSystem::FailAtCall(Op op, int nth, int code) {
  std::lock_guard lock(mutex_);
  // The empty name marks a fault that goes by number: `nth` counts the calls of `op` from 1,
  // whatever their names.
  faults_.push_back({op, "", nth, code});
}

void MemoryFileSystem::VanishAfterListing(const std::string& name) {
  std::lock_guard lock(mutex_);
  vanishing_.push_back(KeyOf(name));
}

void MemoryFileSystem::FailReadsAfter(const std::string& name, int64_t good, int code) {
  std::lock_guard lock(mutex_);
  read_faults_[KeyOf(name)] = {good, code};
}

void MemoryFileSystem::SetHook(std::function<void(const Call&)> hook) {
  std::lock_guard lock(mutex_);
  hook_ = std::move(hook);
}

// Returns the planned error code, or 0, and leaves it to the caller how to fail: some throw,
// others return an empty result. Must be called without the mutex.
int MemoryFileSystem::Enter(Op op, const std::string& name) {
  int code = 0;
  std::function<void(const Call&)> hook;
  {
    std::lock_guard lock(mutex_);
    log_.push_back({op, name});
    const int nth = ++counts_[op];
    const std::string key = KeyOf(name);
    // There is no early exit, so of several matching faults the one added last decides.
    for (const Fault& fault : faults_)
      if (fault.op == op && (fault.name.empty() ? fault.nth == nth : fault.name == key))
        code = fault.code;
    hook = hook_;
  }
  // Runs on a copy and outside the lock, so a hook may change the tree or wait while other threads
  // go on. The call is already logged and its error chosen by then, but its own work has not
  // begun.
  if (hook) hook({op, name});
  return code;
}

// Called once a listing is gathered, so the name still appears in it but is gone for the next
// call. Only direct children go: listing "C:\a" drops "C:\a\b", while "C:\a\b\c" waits until
// "C:\a\b" is listed. A key whose child was erased leaves the plan, so the name can be added
// again.
void MemoryFileSystem::DropVanished(Node& dir, const std::string& dir_name) {
  if (vanishing_.empty()) return;
  const std::string prefix = KeyOf(dir_name) + "\\";
  std::erase_if(vanishing_, [&](const std::string& key) {
    if (key.compare(0, prefix.size(), prefix) != 0) return false;
    return dir.children.erase(key.substr(prefix.size())) > 0;
  });
}

std::vector<std::string> MemoryFileSystem::ListFiles(const std::string& dir,
                                                     const std::string& masks) {
  if (const int code = Enter(Op::kListFiles, dir)) throw IoError(code);
  std::lock_guard lock(mutex_);
  Node* node = Find(dir);
  if (!node) throw IoError(3);
  if (node->kind != Node::Kind::kDir) throw IoError::FromErrno(ENOTDIR);
  const std::vector<std::string_view> patterns = SplitMasks(masks);
  std::vector<std::string> items;
  for (const auto& [name, child] : node->children) {
    if (!IsListedName(name)) continue;
    // A link is judged by what it leads to: one to a file is listed under its own name, a dead one
    // or one to a directory is left out.
    const Node* entry = child->kind == Node::Kind::kLink ? Find(child->target) : child.get();
    if (!entry || entry->kind != Node::Kind::kFile) continue;
    // One copy for each mask that matches, so a file that fits two of the masks is listed twice.
    items.insert(items.end(), CountMaskMatches(name, patterns), EngineName(name));
  }
  DropVanished(*node, dir);
  SortShown(nullptr, items, true,
            [](const std::string& item) -> const std::string& { return item; });
  return items;
}

std::vector<Subdir> MemoryFileSystem::ListSubdirs(const std::string& dir) {
  std::vector<Subdir> subdirs;
  // Unlike ListFiles this does not throw: a planned error, a missing folder and an empty one all
  // look the same to the caller.
  if (Enter(Op::kListSubdirs, dir)) return subdirs;
  std::lock_guard lock(mutex_);
  Node* node = Find(dir);
  if (!node || node->kind != Node::Kind::kDir) return subdirs;
  for (const auto& [name, child] : node->children) {
    if (!IsListedName(name)) continue;
    // A link to a directory is listed as one: the walk names it and stays in
    // the real tree. A second mount is a directory, with the identity of the
    // directory mounted.
    if (child->kind == Node::Kind::kDir) subdirs.push_back({EngineName(name), DirId{1, child->id}});
    if (child->kind != Node::Kind::kLink) continue;
    const Node* target = Find(child->target);
    if (target && target->kind == Node::Kind::kDir)
      subdirs.push_back({EngineName(name), DirId{1, target->id}, !child->mount});
  }
  DropVanished(*node, dir);
  SortShown(nullptr, subdirs, true,
            [](const Subdir& sub) -> const std::string& { return sub.name; });
  return subdirs;
}

std::optional<DirId> MemoryFileSystem::IdentifyDir(const std::string& dir) {
  if (Enter(Op::kIdentifyDir, dir)) return std::nullopt;
  std::lock_guard lock(mutex_);
  const Node* node = Find(dir);
  if (!node || node->kind != Node::Kind::kDir) return std::nullopt;
  return DirId{1, node->id};
}

void MemoryFileSystem::SetDriveFolder(char letter, std::string folder) {
  std::lock_guard lock(mutex_);
  drive_folders_[AsciiUpper(letter)] = std::move(folder);
}

// Throws unless `drive` is a single character; a letter without a folder gives an empty string.
// Does not pass Enter, so it is neither logged nor made to fail.
std::string MemoryFileSystem::DriveFolder(const std::string& drive) {
  std::lock_guard lock(mutex_);
  if (drive.size() != 1) throw IoError(3);
  const auto it = drive_folders_.find(AsciiUpper(drive[0]));
  return it == drive_folders_.end() ? std::string() : it->second;
}

std::optional<FileFacts> MemoryFileSystem::GetFacts(const std::string& name) {
  // A planned error looks like a missing entry. Directories do have facts, with size 0; only the
  // root has none.
  if (Enter(Op::kGetFacts, name)) return std::nullopt;
  std::lock_guard lock(mutex_);
  const Node* node = Find(name);
  if (!node || node == root_.get()) return std::nullopt;
  return FileFacts{node->Size(), node->time.has_value(), node->time.value_or(0)};
}

// Gives the string that a writer fills in place. The caller holds the mutex, and a link, directory
// or system entry at the name is refused.
std::shared_ptr<std::string> MemoryFileSystem::FileToWrite(const std::string& name, bool create) {
  std::string base;
  Node* dir = ParentOf(name, base);
  if (!dir) throw IoError(3);
  const auto it = dir->children.find(base);
  Node* node = it == dir->children.end() ? nullptr : it->second.get();
  if (node) RefuseAnythingButAFile(*node);
  if (!node) {
    if (!create) throw IoError(2);
    auto file = std::make_unique<Node>();
    file->kind = Node::Kind::kFile;
    file->id = next_id_++;
    file->bytes = std::make_shared<std::string>();
    node = file.get();
    dir->children[base] = std::move(file);
  }
  // `create` empties an existing file, while appending keeps its bytes. The string is replaced,
  // not cleared, so a writer opened earlier goes on in the old one. A file made by a factory has
  // no bytes to append to and becomes an empty stored file, which is why `open` is reset.
  if (create || !node->bytes) {
    node->open = nullptr;
    node->bytes = std::make_shared<std::string>();
  }
  return node->bytes;
}

std::unique_ptr<TextWriter> MemoryFileSystem::CreateText(const std::string& name) {
  if (const int code = Enter(Op::kCreateText, name)) throw IoError(code);
  std::lock_guard lock(mutex_);
  return std::make_unique<Writer>(*this, name, FileToWrite(name, true), false);
}

std::unique_ptr<TextWriter> MemoryFileSystem::ReplaceText(const std::string& name, ReplaceSync) {
  if (const int code = Enter(Op::kReplaceText, name)) throw IoError(code);
  std::lock_guard lock(mutex_);
  std::string base;
  const Node* dir = ParentOf(name, base);
  if (!dir) throw IoError(3);
  const auto it = dir->children.find(base);
  // Checked at the opening already, so that a bad target fails before any line is written; Close
  // checks again.
  if (it != dir->children.end()) RefuseAnythingButAFile(*it->second);
  return std::make_unique<Writer>(*this, name, nullptr, true);
}

void MemoryFileSystem::ReplaceFile(const std::string& name, std::string_view bytes) {
  const std::unique_ptr<TextWriter> writer = ReplaceText(name);
  // The cast holds because ReplaceText makes a Writer. The mutex is not taken here, since the
  // three calls each take it themselves.
  static_cast<Writer&>(*writer).WriteBytes(bytes);
  writer->Close();
}

std::unique_ptr<TextWriter> MemoryFileSystem::AppendText(const std::string& name) {
  if (const int code = Enter(Op::kAppendText, name)) throw IoError(code);
  std::lock_guard lock(mutex_);
  return std::make_unique<Writer>(*this, name, FileToWrite(name, false), false);
}

// Looks the read limit up by the name used for this opening and wraps the stream only if there is
// one. May return null when the factory does, which callers turn into their own error.
std::unique_ptr<ByteStream> MemoryFileSystem::StreamOf(const Node& node,
                                                       const std::string& name) const {
  std::unique_ptr<ByteStream> stream =
      node.open ? node.open() : std::make_unique<MemoryStream>(*node.bytes);
  if (!stream) return stream;
  const auto fault = read_faults_.find(KeyOf(name));
  if (fault == read_faults_.end()) return stream;
  return std::make_unique<FailingStream>(std::move(stream), fault->second.first,
                                         fault->second.second);
}

std::unique_ptr<TextReader> MemoryFileSystem::OpenText(const std::string& name) {
  if (const int code = Enter(Op::kOpenText, name)) throw IoError(code);
  std::unique_lock lock(mutex_);
  const Node* node = Find(name);
  if (!node) {
    std::string base;
    // Tells a missing file in an existing folder (2) from a missing folder (3).
    throw IoError(ParentOf(name, base) ? 2 : 3);
  }
  RefuseAnythingButAFile(*node);  // links are followed: a directory or a system entry
  std::unique_ptr<ByteStream> stream = StreamOf(*node, name);
  if (!stream) throw IoError(5);
  return std::make_unique<TextReader>(std::move(stream));
}

std::unique_ptr<ByteStream> MemoryFileSystem::OpenStream(const std::string& name) {
  // Failures here are StreamOpenError with the name, not the bare IoError that OpenText throws.
  if (const int code = Enter(Op::kOpenStream, name)) throw StreamOpenError(name, IoError(code).what());
  std::lock_guard lock(mutex_);
  const Node* node = Find(name);
  if (!node || node->kind != Node::Kind::kFile) throw StreamOpenError(name, IoError(2).what());
  std::unique_ptr<ByteStream> stream = StreamOf(*node, name);
  if (!stream) throw StreamOpenError(name);
  return stream;
}

CallGate::CallGate(MemoryFileSystem& fs, MemoryFileSystem::Op op, int nth) : fs_(fs) {
  // The hook holds its own copy of `state_`, so a thread still leaving it does not depend on the
  // gate object. Calls are counted from the making of the gate, and any hook set before is
  // replaced.
  fs_.SetHook([state = state_, op, nth](const MemoryFileSystem::Call& call) {
    if (call.op != op) return;
    std::unique_lock lock(state->mutex);
    // Only the nth call stops; earlier and later ones pass, even while it waits, because the wait
    // releases the state's mutex.
    if (++state->calls != nth) return;
    state->reached = true;
    state->cv.notify_all();
    state->cv.wait(lock, [&] { return state->open; });
  });
}

CallGate::~CallGate() {
  // Opened first, so that a thread still held in the hook gets away before the hook is taken out.
  Open();
  fs_.SetHook(nullptr);
}

// Blocks until the nth call has arrived; if that call never comes, this does not return.
void CallGate::WaitReached() {
  std::unique_lock lock(state_->mutex);
  state_->cv.wait(lock, [this] { return state_->reached; });
}

void CallGate::Open() {
  std::lock_guard lock(state_->mutex);
  // Stays set, so if the gate is opened before the nth call arrives, that call passes without
  // stopping.
  state_->open = true;
  state_->cv.notify_all();
}

}  // namespace catalix
