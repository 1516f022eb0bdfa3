// How SAVE writes a path into the settings file, which holds code page 932 text: in a form that
// opens the same file or folder wherever code page 932 can hold one.
#pragma once

#include <string>

#include "dialog/browsing_port.h"
#include "settings/settings.h"

namespace velmo {

// The path itself where code page 932 holds it exactly; else its short form where the volume
// gives one that code page 932 holds exactly; else the path itself, which the settings file then
// holds with "?" for each character it cannot hold.
std::string SavedPath(Settings& settings, BrowsingPort& browsing, const std::string& path);

// The same for a relative path below a folder (the standard folder's name below the application
// folder): the names of the short form of folder + "\" + relative that stand for the relative
// path's own names.
std::string SavedRelativePath(Settings& settings, BrowsingPort& browsing, const std::string& folder,
                              const std::string& relative);

}  // namespace velmo
