// The saver window's class, procedure and drawing, and its covers over the other monitors. The
// procedure only decodes each message and hands it on: input and paint to the core's handlers,
// movie messages to the movie control.
#include "platform/win32/desktop/saver_window.h"

#include <windowsx.h>

#include <utility>

#include "core/failure.h"
#include "core/numbers.h"
#include "platform/win32/desktop/monitor_covers.h"
#include "platform/win32/desktop/screen_twips.h"
#include "platform/win32/system/error.h"
#include "platform/win32/system/wide_text.h"
#include "platform/win32/timing/wait_for_worker.h"
#include "saver/picture_placement.h"
#include "saver/same_picture_file.h"

namespace velmo::win32 {
namespace {

constexpr wchar_t kClassName[] = L"VelmoSaverWindow";

void RegisterSaverClass(WNDPROC procedure) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpszClassName = kClassName;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpfnWndProc = procedure;
  // A device context of its own, kept for the window's life: the drawing is copied to it after
  // every step, and a shared one would be fetched and set up anew each time.
  window_class.style = CS_OWNDC;
  // Stock brush, not ours to delete: what shows before the first paint.
  window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    ThrowLastError("RegisterClassExW");
  }
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM monitors) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& area = info.rcMonitor;
    reinterpret_cast<std::vector<MonitorArea>*>(monitors)->push_back(
        MonitorArea{ScreenRect{area.left, area.top, area.right, area.bottom}, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  }
  return TRUE;
}

std::vector<MonitorArea> Monitors() {
  std::vector<MonitorArea> monitors;
  // A monitor that gives no information gets no cover; the saver still runs on the primary.
  EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

}  // namespace

Win32SaverWindow::~Win32SaverWindow() {
  handlers_ = nullptr;
  covers_.clear();
  // The movie control has gone before the window (it is made after it), so only the window is
  // left; its last messages find no object.
  if (window_) SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
}

void Win32SaverWindow::Create(SaverWindowHandlers& handlers) {
  RegisterSaverClass(&Procedure);
  // The display may have changed since the program started.
  FitBackBufferToScreen();
  // A tool window has no taskbar entry; WS_CLIPCHILDREN keeps our paint off the movie's window.
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, L"xyz",
                                WS_POPUP | WS_CLIPCHILDREN, 0, 0, back_buffer_.Width(), back_buffer_.Height(),
                                nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (window == nullptr) ThrowLastError("CreateWindowExW of the saver window");
  window_.Reset(window);
  handlers_ = &handlers;
}

void Win32SaverWindow::SetTitle(const std::string& title) {
  if (!window_) return;
  if (!SetWindowTextW(window_.Get(), Widen(title).c_str())) ThrowLastError("SetWindowTextW");
  SetRunning(title == "on");
}

void Win32SaverWindow::SetRunning(bool running) {
  // A window made topmost again goes to the top of its band; one that stops being topmost stays
  // above the other programs' windows but below what this program opens after it.
  topmost_ = running;
  const HWND band = running ? HWND_TOPMOST : HWND_NOTOPMOST;
  constexpr UINT kOnlyTheOrder = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  for (const UniqueWindow& cover : covers_) SetWindowPos(cover.Get(), band, 0, 0, 0, 0, kOnlyTheOrder);
  SetWindowPos(window_.Get(), band, 0, 0, 0, 0, kOnlyTheOrder);
}

void Win32SaverWindow::LayCovers() {
  covers_.clear();
  for (const ScreenRect& rect : CoverRects(Monitors())) {
    // Untitled, so that nothing takes a cover for the saver window "on"; the class's black
    // brush paints it.
    HWND cover = CreateWindowExW(WS_EX_TOOLWINDOW | (topmost_ ? WS_EX_TOPMOST : 0), kClassName, L"", WS_POPUP,
                                 rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), this);
    if (cover == nullptr) ThrowLastError("CreateWindowExW of a monitor's cover");
    covers_.emplace_back(cover);
    ShowWindow(cover, SW_SHOWNOACTIVATE);
  }
  // Under Wine the monitors may overlap the primary one; the pictures' window stays above them.
  SetWindowPos(window_.Get(), topmost_ ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool Win32SaverWindow::FitBackBufferToScreen() {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  if (width <= 0 || height <= 0 || (width == back_buffer_.Width() && height == back_buffer_.Height())) return false;
  back_buffer_.Resize(width, height);
  if (drawing_ != nullptr) drawing_->BackBufferRemade();
  return true;
}

void Win32SaverWindow::FollowScreen() {
  if (FitBackBufferToScreen()) {
    // The primary monitor's top-left corner is the origin of the screen's coordinates.
    SetWindowPos(window_.Get(), nullptr, 0, 0, back_buffer_.Width(), back_buffer_.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_.Get(), nullptr, FALSE);
    back_buffer_.ForgetChanges();
  }
  if (shown_) LayCovers();
}

UniqueWindow Win32SaverWindow::CreateMoviePane(int width, int height) {
  if (!window_) throw Failure("the saver window does not exist");
  // The class's black brush paints it wherever the movie does not.
  HWND pane = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, width, height, window_.Get(),
                              nullptr, GetModuleHandleW(nullptr), this);
  if (pane == nullptr) ThrowLastError("CreateWindowExW of the movie's window");
  return UniqueWindow(pane);
}

void Win32SaverWindow::SetBackgroundBlack() { back_buffer_.Clear(); }

void Win32SaverWindow::Show() {
  if (!window_) throw Failure("the saver window does not exist");
  ShowWindow(window_.Get(), SW_SHOW);
  shown_ = true;
  LayCovers();
  // Keys go to the foreground window; a saver started by the system is not it yet.
  SetForegroundWindow(window_.Get());
  SetFocus(window_.Get());
  // The first paint must be pending now, so that the engine's first dispatch delivers it. It
  // copies the whole buffer, so what was drawn before need not be copied as well.
  InvalidateRect(window_.Get(), nullptr, FALSE);
  back_buffer_.ForgetChanges();
}

void Win32SaverWindow::Hide() {
  if (!window_) return;
  // Hidden, the window gives up the activation; that is no input of the user's, and none comes
  // after it.
  handlers_ = nullptr;
  shown_ = false;
  // The window the user looks at first, then the other monitors.
  ShowWindow(window_.Get(), SW_HIDE);
  for (const UniqueWindow& cover : covers_) ShowWindow(cover.Get(), SW_HIDE);
}

void Win32SaverWindow::Unload() {
  if (!window_) return;
  handlers_ = nullptr;
  covers_.clear();
  shown_ = false;
  topmost_ = false;
  if (movie_ != nullptr) movie_->SaverWindowClosing();
  SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
  window_.Reset();
}

void Win32SaverWindow::ShowDrawing() {
  // Before the window shows, its first paint copies the whole buffer.
  if (!shown_ || !back_buffer_.Changed()) return;
  const WindowDc dc(window_.Get());
  if (dc.Get() != nullptr) back_buffer_.CopyChangesTo(dc.Get());
}

LRESULT CALLBACK Win32SaverWindow::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(l);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32SaverWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, w, l);
  return self->handler_exceptions_.Guard(0, [&] { return self->Handle(window, message, w, l); });
}

template <typename Call>
void Win32SaverWindow::Forward(Call&& call) {
  if (handlers_ != nullptr) handler_exceptions_.Run(std::forward<Call>(call));
}

LRESULT Win32SaverWindow::Handle(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      Forward([this] { handlers_->KeyDown(); });
      return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
      Forward([this] { handlers_->KeyPress(); });
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      Forward([this] { handlers_->KeyUp(); });
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      Forward([this] { handlers_->Click(); });
      return 0;
    case WM_XBUTTONDOWN:
      // The side buttons are buttons too. Windows expects TRUE from a procedure that took them.
      Forward([this] { handlers_->Click(); });
      return TRUE;
    case WM_MOUSEMOVE: {
      // The movie's video window passes its mouse messages on with its own client coordinates,
      // and a cover has its own: the message's screen position, made the saver window's, is
      // right for all of them.
      const DWORD position = GetMessagePos();
      POINT point{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
      ScreenToClient(window_.Get(), &point);
      Forward([this, point] { handlers_->MouseMove(point.x, point.y); });
      return 0;
    }
    case WM_PAINT:
      if (window != window_.Get()) return DefWindowProcW(window, message, w, l);
      PaintFromBackBuffer(window);
      Forward([this] { handlers_->Paint(); });
      return 0;
    case WM_ACTIVATEAPP:
      // Another program took the focus (a notification, a UAC prompt): the user would type into
      // a program hidden behind the black window, so the run ends as at a key.
      if (w == FALSE) Forward([this] { handlers_->KeyDown(); });
      return 0;
    case WM_CLOSE:
      // Alt+F4 is a key like any other; a close from outside (taskkill, a shutdown) ends the run
      // as a key does. Either way the engine closes the window once it sees the quit flag.
      Forward([this] { handlers_->KeyDown(); });
      return 0;
    case WM_SYSCOMMAND:
      // Neither a second saver started by the system nor a close behind the engine's back.
      if ((w & 0xFFF0) == SC_SCREENSAVE || (w & 0xFFF0) == SC_CLOSE) return 0;
      return DefWindowProcW(window, message, w, l);
    case WM_DISPLAYCHANGE:
      // A new resolution, a remote session, a monitor gone in power saving: the pictures'
      // window follows the primary monitor, and the covers the others. One that comes while the
      // picture is drawn again for the one before waits for that drawing to end.
      if (window == window_.Get()) {
        handler_exceptions_.Run([this] { display_changes_.Arrived([this] { FollowScreen(); }); });
      }
      return 0;
    case kGraphEventMessage:
      if (movie_ != nullptr) handler_exceptions_.Run([this] { movie_->GraphEventsQueued(); });
      return 0;
    case kOpenCompleteMessage:
      if (movie_ != nullptr) Forward([this, w] { movie_->OpenCompletePosted(w); });
      return 0;
    default:
      return DefWindowProcW(window, message, w, l);
  }
}

void Win32SaverWindow::PaintFromBackBuffer(HWND window) {
  // Validated before the core's handler runs: that handler may dispatch events itself, and an
  // update region still pending would bring this paint again and again.
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(window, &paint);
  if (dc != nullptr) back_buffer_.CopyTo(dc, paint.rcPaint);
  EndPaint(window, &paint);
}

Win32DisplaySurface::Win32DisplaySurface(Win32SaverWindow& window, BackBuffer& back_buffer,
                                         HandlerExceptions& handler_exceptions)
    : window_(window), back_buffer_(back_buffer), handler_exceptions_(handler_exceptions) {
  window_.AttachDrawing(*this);
}

void Win32DisplaySurface::ClearWindow() {
  picture_whole_on_screen_ = false;
  back_buffer_.Clear();
}

void Win32DisplaySurface::DrawLine(double x1, double y1, double x2, double y2) {
  picture_whole_on_screen_ = false;
  back_buffer_.DrawLine(x1, y1, x2, y2);
}

void Win32DisplaySurface::DropPicture() {
  picture_whole_on_screen_ = false;
  held_.reset();
}

Win32DisplaySurface::ScreenShape Win32DisplaySurface::CurrentScreen() const {
  return ScreenShape{PrimaryScreenTwips(), back_buffer_.Width(), back_buffer_.Height()};
}

PictureWorker& Win32DisplaySurface::Worker() {
  if (!worker_) worker_.emplace();
  return *worker_;
}

void Win32DisplaySurface::WaitFor(const PictureJob& job) {
  if (job.IsDone()) return;
  window_.ShowDrawing();
  // Input may have come in a dispatch just before, while a failed read was skipped.
  if (!WaitDispatching(job.done.Get(), handler_exceptions_, [this] { return window_.QuitRequested(); })) {
    throw QuitWhileWaiting{};
  }
}

DecodedPicture Win32DisplaySurface::TakePicture(PictureJob& job, const std::string& path) {
  if (job.picture) return std::move(*job.picture);
  if (!job.error) throw Failure(path + ": the picture thread gave no picture");
  try {
    std::rethrow_exception(job.error);
  } catch (const Failure& failure) {
    throw Failure(path + ": " + failure.what());
  }
}

std::shared_ptr<PictureJob> Win32DisplaySurface::TakeAhead(const std::string& path, const ScreenShape& screen) {
  std::optional<AheadRead> ahead = std::exchange(ahead_, std::nullopt);
  if (!ahead || ahead->path != path || !(ahead->screen == screen)) return nullptr;
  // Taken behind the read ahead, so both are done once the stamp is there.
  const std::shared_ptr<PictureJob> now = Worker().Stamp(path);
  WaitFor(*now);
  return SamePictureFile(ahead->job->stamp, now->stamp) ? ahead->job : nullptr;
}

PictureSize Win32DisplaySurface::ReadPicture(const std::string& path) {
  held_.reset();
  held_path_ = path;
  const ScreenShape screen = CurrentScreen();
  std::shared_ptr<PictureJob> job = TakeAhead(path, screen);
  if (!job) {
    job = Worker().Read(path, [screen](PictureSize size) {
      return CentredVisibleWindow(size, screen.twips, screen.width, screen.height);
    });
  }
  WaitFor(*job);
  held_ = TakePicture(*job, path);
  return held_->size;
}

void Win32DisplaySurface::ReadAhead(const std::string& path) {
  // A read ahead not taken is dropped; the thread finishes it first if it is on it already.
  ahead_.reset();
  const ScreenShape screen = CurrentScreen();
  try {
    ahead_ = AheadRead{path, screen, Worker().Read(path, [screen](PictureSize size) {
                         return CentredVisibleWindow(size, screen.twips, screen.width, screen.height);
                       })};
  } catch (const Failure&) {
    // The thread or its job could not be made: ReadPicture meets the same failure and reports it.
  }
}

void Win32DisplaySurface::DrawPicture(double x, double y) {
  Draw(x, y);
  picture_whole_on_screen_ = true;
}

void Win32DisplaySurface::BackBufferRemade() {
  // An erase that had begun is not undone: the new screen stays black, as the erase would leave it.
  if (!held_ || !picture_whole_on_screen_) return;
  const PictureOrigin origin = CentredPictureOrigin(PrimaryScreenTwips(), held_->size);
  try {
    Draw(origin.left, origin.top);
  } catch (const Failure&) {
    // The newly visible part could not be decoded again (the file has gone since): the screen
    // stays black until the next picture, and the run goes on, as after any repaint that failed.
    picture_whole_on_screen_ = false;
  } catch (const QuitWhileWaiting&) {
    // Input came while the part was decoded again: the run is ending, nothing is left to show.
    picture_whole_on_screen_ = false;
  }
}

void Win32DisplaySurface::Draw(double x, double y) {
  if (!held_) throw Failure("no picture held");
  const auto left = static_cast<long long>(RoundHalfEven(x));
  const auto top = static_cast<long long>(RoundHalfEven(y));
  const PictureWindow shown = VisibleWindow(held_->size, left, top, back_buffer_.Width(), back_buffer_.Height());
  if (!held_->window.Contains(shown)) {
    const std::shared_ptr<PictureJob> job = Worker().Read(held_path_, [shown](PictureSize) { return shown; });
    WaitFor(*job);
    held_ = TakePicture(*job, held_path_);
  }
  if (held_->window.Empty()) return;
  back_buffer_.DrawBitmap(held_->bitmap.Get(), held_->window.width, held_->window.height,
                          static_cast<int>(left + held_->window.left), static_cast<int>(top + held_->window.top));
}

}  // namespace velmo::win32
