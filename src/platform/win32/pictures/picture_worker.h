// Pictures read on a thread of their own, so that the window's thread goes on dispatching input
// while a file opens and decodes. The thread has its own COM apartment and imaging factory, and
// takes its reads one after another in the order they were asked for. Nothing ever waits for it
// to end: a decode cannot be cancelled, and a run that ends leaves the thread to finish its read
// and drop it, or to be ended with the process.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "platform/win32/pictures/picture_decoding.h"
#include "platform/win32/system/handles.h"
#include "settings/settings_file_access.h"

namespace velmo::win32 {

// One read asked of the thread. Its results are written by the thread before Done is signalled
// and are read by the asker only after that.
struct PictureJob {
  std::string path;
  // Which part of the picture to keep; none for a job that only takes the file's stamp.
  std::optional<WindowChooser> choose;
  // Manual reset, signalled when the job is done.
  UniqueHandle done;
  // The file's size and times when the read began; none when the file was not there.
  std::optional<FileStamp> stamp;
  std::optional<DecodedPicture> picture;
  // What the decode threw, to be thrown again on the asker's side.
  std::exception_ptr error;

  bool IsDone() const { return WaitForSingleObject(done.Get(), 0) == WAIT_OBJECT_0; }
};

// The jobs waiting for the thread, shared by the thread and its owner.
struct PictureQueue;

class PictureWorker {
 public:
  // Starts the thread; a Failure when it cannot be started.
  PictureWorker();
  // Jobs not yet begun are dropped; the one the thread is on is finished unseen.
  ~PictureWorker();
  PictureWorker(const PictureWorker&) = delete;
  PictureWorker& operator=(const PictureWorker&) = delete;

  // The file's stamp, then the part of its picture that the chooser names.
  std::shared_ptr<PictureJob> Read(const std::string& path, WindowChooser choose);
  // The file's stamp alone, taken once every job asked for before it is done.
  std::shared_ptr<PictureJob> Stamp(const std::string& path);

 private:
  std::shared_ptr<PictureJob> Add(const std::string& path, std::optional<WindowChooser> choose);

  std::shared_ptr<PictureQueue> queue_;
};

}  // namespace velmo::win32
