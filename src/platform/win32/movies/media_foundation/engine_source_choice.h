// Which name of a movie file Media Foundation's media engine is given. The engine takes a URL, so
// it is given the file: URL made from the path first. A URL the engine cannot open as a source
// is followed by the plain path: Wine 8's engine looks for every file: URL's file under the
// URL's path part ("/C:/..."), finds none and reports the source as not supported (with
// E_POINTER), while it opens plain paths; and a Windows whose URL maker leaves a '#' of the name
// as it is would read the rest of the name as the URL's fragment and find no such file.
#pragma once

namespace velmo::win32 {

// The engine's MF_MEDIA_ENGINE_ERR code for a name it could make no source of.
inline constexpr unsigned kEngineSourceNotSupported = 4;

// True when the engine, having refused the file: URL with this MF_MEDIA_ENGINE_ERR code (0 for a
// refusal at once, by SetSource's own result) and HRESULT, is to be given the plain path: when
// it could make no source of the URL, or when the result says the file or its folder was not
// found (0x80070002, 0x80070003). A file it found and then failed on (a decode error, an abort)
// fails the same way by its path.
bool PlainPathAfterRefusedUrl(unsigned engine_error, unsigned long result);

}  // namespace velmo::win32
