/*
 * Wraps list writers so that a successful Close() adds the list's name to the recorder's closed_.
 * ReplaceText and Noted both lead to the same wrapper, and the wrappers share that vector without
 * a lock.
 */
#include "generator/list_recorder.h"

namespace catalix {

namespace {

class RecordingWriter : public TextWriter {
 public:
  RecordingWriter(std::vector<std::string>& closed, std::string name,
                  std::unique_ptr<TextWriter> inner)
      : closed_(closed), name_(std::move(name)), inner_(std::move(inner)) {}

  void WriteLine(std::string_view line) override { inner_->WriteLine(line); }
  void Flush() override { inner_->Flush(); }
  void SetLineEnd(LineEnd end) override {
    TextWriter::SetLineEnd(end);
    inner_->SetLineEnd(end);
  }
  void Close() override {
    // If this throws, the name is not noted. A ListCloser writer returns at the hand-over, so its
    // name is noted before the list is made.
    inner_->Close();
    closed_.push_back(name_);
  }

 private:
  std::vector<std::string>& closed_;
  std::string name_;
  std::unique_ptr<TextWriter> inner_;
};

}  // namespace

std::unique_ptr<TextWriter> ListRecorder::ReplaceText(const std::string& name, ReplaceSync sync) {
  return Noted(name, ForwardingFileSystem::ReplaceText(name, sync));
}

std::unique_ptr<TextWriter> ListRecorder::Noted(const std::string& name,
                                                std::unique_ptr<TextWriter> list) {
  return std::make_unique<RecordingWriter>(closed_, name, std::move(list));
}

}  // namespace catalix
