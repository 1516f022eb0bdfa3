// The picture thread: a queue of jobs under a lock, served in order by one detached thread that
// shares the queue with its owner, so that either may go first.
#include "platform/win32/pictures/picture_worker.h"

#include <deque>

#include "core/failure.h"
#include "platform/win32/files/settings_file_access.h"
#include "platform/win32/system/error.h"
#include "platform/win32/system/wide_text.h"

namespace velmo::win32 {

// Slim reader/writer lock and condition variable: nothing to free.
struct PictureQueue {
  SRWLOCK lock = SRWLOCK_INIT;
  CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;
  std::deque<std::shared_ptr<PictureJob>> jobs;
  bool stopping = false;
};

namespace {

class ExclusiveLock {
 public:
  explicit ExclusiveLock(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
  ~ExclusiveLock() { ReleaseSRWLockExclusive(&lock_); }
  ExclusiveLock(const ExclusiveLock&) = delete;
  ExclusiveLock& operator=(const ExclusiveLock&) = delete;

 private:
  SRWLOCK& lock_;
};

// WIC's objects are free-threaded; the picture thread has no window and no message loop, so it
// lives in the multithreaded apartment.
class MultithreadedApartment {
 public:
  MultithreadedApartment() : result_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
  ~MultithreadedApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  MultithreadedApartment(const MultithreadedApartment&) = delete;
  MultithreadedApartment& operator=(const MultithreadedApartment&) = delete;
  HRESULT Result() const { return result_; }

 private:
  HRESULT result_;
};

void Perform(PictureJob& job, std::optional<PictureDecoder>& decoder, HRESULT apartment) {
  job.stamp = Win32FileAccess().Stamp(job.path);
  if (!job.choose) return;
  try {
    CheckResult(apartment, "starting COM on the picture thread");
    // Made at the first picture, on this thread: the imaging factory is a COM object.
    if (!decoder) decoder.emplace();
    job.picture = decoder->Decode(Widen(job.path), *job.choose);
  } catch (...) {
    job.error = std::current_exception();
  }
}

void Serve(const std::shared_ptr<PictureQueue>& queue) {
  const MultithreadedApartment apartment;
  std::optional<PictureDecoder> decoder;
  for (;;) {
    std::shared_ptr<PictureJob> job;
    {
      const ExclusiveLock held(queue->lock);
      while (!queue->stopping && queue->jobs.empty()) {
        SleepConditionVariableSRW(&queue->changed, &queue->lock, INFINITE, 0);
      }
      if (queue->stopping) return;
      job = std::move(queue->jobs.front());
      queue->jobs.pop_front();
    }
    Perform(*job, decoder, apartment.Result());
    SetEvent(job->done.Get());
  }
}

// The thread's start: it takes over the share of the queue that its parameter carries.
DWORD WINAPI ServeFromStart(void* parameter) {
  const std::unique_ptr<std::shared_ptr<PictureQueue>> queue(static_cast<std::shared_ptr<PictureQueue>*>(parameter));
  Serve(*queue);
  return 0;
}

}  // namespace

PictureWorker::PictureWorker() : queue_(std::make_shared<PictureQueue>()) {
  auto share = std::make_unique<std::shared_ptr<PictureQueue>>(queue_);
  // Its handle is closed at once: nothing waits for the thread, and it ends by itself.
  const UniqueHandle thread(CreateThread(nullptr, 0, &ServeFromStart, share.get(), 0, nullptr));
  if (!thread) ThrowLastError("CreateThread for pictures");
  share.release();
}

PictureWorker::~PictureWorker() {
  const ExclusiveLock held(queue_->lock);
  queue_->stopping = true;
  queue_->jobs.clear();
  WakeAllConditionVariable(&queue_->changed);
}

std::shared_ptr<PictureJob> PictureWorker::Read(const std::string& path, WindowChooser choose) {
  return Add(path, std::move(choose));
}

std::shared_ptr<PictureJob> PictureWorker::Stamp(const std::string& path) { return Add(path, std::nullopt); }

std::shared_ptr<PictureJob> PictureWorker::Add(const std::string& path, std::optional<WindowChooser> choose) {
  auto job = std::make_shared<PictureJob>();
  job->path = path;
  job->choose = std::move(choose);
  job->done.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!job->done) ThrowLastError("CreateEventW for a picture");
  const ExclusiveLock held(queue_->lock);
  queue_->jobs.push_back(job);
  WakeConditionVariable(&queue_->changed);
  return job;
}

}  // namespace velmo::win32
