// Whole files. Every failure is raised as an exception that names the file.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/bytes.h"

namespace gorvex::Files {

inline constexpr size_t defaultMaxSize = 64 << 20;

// Raises for anything but a regular file of at most maxSize bytes. A file that is there and cannot be read, for
// another reason than what it holds (a folder or a pipe in its place, no right to read it, a failing disk), is left
// as it is for the rest of the run: writes and deletes of it do nothing.
Bytes Read(const std::filesystem::path& path, size_t maxSize = defaultMaxSize);
std::string ReadText(const std::filesystem::path& path, size_t maxSize = defaultMaxSize);

// Replaces the file in one step, readable by its owner only. Missing folders are made. What stands there and cannot
// be read is kept as Read keeps it, and logged; so is a file that cannot be replaced, after the raise that says so.
void Write(const std::filesystem::path& path, ByteSpan content);
void WriteText(const std::filesystem::path& path, std::string_view content);

// Whether anything stands there, be it a file or not; only Read tells whether it can be read. Once that has failed,
// it reads as missing for the rest of the run.
bool Exists(const std::filesystem::path& path);
// A missing file is no failure; one that cannot be read stays, as for Write.
void Delete(const std::filesystem::path& path);
// The files directly in a folder, sorted; none when the folder is missing. Raises when it cannot be read.
std::vector<std::filesystem::path> List(const std::filesystem::path& folder);

// The writes and deletes that the action makes under the home folder on this thread are held back, and land together
// when the outermost call ends: a crash leaves all of the files old or all of them new. What the action reads sees
// its own writes, and what it wrote before raising lands all the same. This raises when the writes cannot land: when
// not even their list could be written, every file is as it was, and they land before any other write of the run, or
// with the next Together, once the disk takes them; else the rest land before any other write, or at the next start.
// Only the first such failure is raised: later saves of the game's files wait behind them, and land after them. A
// file whose place is taken for good, or that cannot be replaced, is kept as Write keeps it, and the others land
// without it.
void Together(const std::function<void()>& action);
// How many writes and deletes have failed in this process, so that a check can tell that each was logged once.
int64_t FailedChanges();

// Why saving has stopped: the disk is full, the place cannot be written (no right to, a file or folder in the way, a
// file that is kept out of reach), or the whole file system is read-only.
enum class Trouble { DiskFull, Unwritable, ReadOnly };
// The causes that have come up in this run and that nobody has been told of yet; each is given once a run.
std::vector<Trouble> TakeNewTroubles();

// Finishes what a crash cut short in Together, and removes the drafts of writes that never got renamed. A run does
// this before it reads anything, and from then on the run reaches its home and data folders through the folders it
// opened here, wherever a link among them points later. A list of writes lands where those files are, links and all,
// as any other write of them would; one that names anything but a file that the game saves under a fixed name is
// refused whole. One that cannot be read stays, the player is told, and then nothing in the home is written in this
// run. Only drafts of the game's own files are removed.
void Recover(const std::filesystem::path& home);

}  // namespace gorvex::Files
