// Running the program under test on Windows: CreateProcess with pipes, where
// program_runner.cpp forks. The program writes text with CR LF, as Windows
// programs do; it is read back as a text-mode reader sees it, so the tests
// compare the same text on every system. Handles fit the int fields: Windows
// keeps them to 32 significant bits.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <io.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <stdexcept>
#include <thread>

#include "tests/cli/program_runner.h"

namespace lexiprobe::cli_test {

const char* ProgramPath() { return LEXIPROBE_PROGRAM; }

namespace {

// One argument as the C runtime's command-line parser reads it back.
void AppendQuoted(std::string& line, const std::string& arg) {
  if (!line.empty()) line += ' ';
  // An empty argument has to be quoted too, or it would vanish from the command line.
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
    line += arg;
    return;
  }
  line += '"';
  // Backslashes are held back until the next character shows whether they stand before a quote.
  // For x\"y one is pending at the quote, so 2 * 1 + 1 = 3 are written: two that read back as one,
  // and one that escapes the quote.
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes double only before a quote.
    line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    line += c;
  }
  // The closing quote counts as a quote as well: an argument that ends in one backslash gets two
  // here, or the quote would be read as part of the argument.
  line.append(2 * backslashes, '\\');
  line += '"';
}

// The parent's environment with `settings` ("NAME=value") put over it.
std::string EnvironmentBlock(const std::vector<std::string>& settings) {
  std::vector<std::string> entries;
  char* strings = ::GetEnvironmentStringsA();
  // The block is a run of NUL-ended strings closed by an empty one, which is where the loop stops.
  for (const char* p = strings; *p != '\0'; p += std::strlen(p) + 1) entries.emplace_back(p);
  ::FreeEnvironmentStringsA(strings);
  for (const std::string& setting : settings) {
    // The name keeps its '=', so PATH= does not match PATHEXT=. The comparison ignores case, as
    // Windows does for variable names.
    const std::string name = setting.substr(0, setting.find('=') + 1);
    for (auto it = entries.begin(); it != entries.end();) {
      it = _strnicmp(it->c_str(), name.c_str(), name.size()) == 0 ? entries.erase(it) : it + 1;
    }
    entries.push_back(setting);
  }
  std::string block;
  for (const std::string& entry : entries) block.append(entry).push_back('\0');
  // This second NUL after the last entry is the empty string that ends the block.
  block.push_back('\0');
  return block;
}

struct Pipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
};

// A pipe whose `childEnd` alone is inherited.
Pipe MakePipe(bool childReads) {
  // CreatePipe makes both ends inheritable, and the parent's end loses that again below. A child
  // holding the write end of its own stdin would never see that input end.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  Pipe pipe;
  if (!::CreatePipe(&pipe.read, &pipe.write, &inherit, 0)) throw std::runtime_error("CreatePipe");
  ::SetHandleInformation(childReads ? pipe.write : pipe.read, HANDLE_FLAG_INHERIT, 0);
  return pipe;
}

HANDLE Spawn(const std::string& program, const std::vector<std::string>& args,
             const std::vector<std::string>& environment, HANDLE in, HANDLE out, HANDLE err) {
  std::string line;
  AppendQuoted(line, program);
  for (const std::string& arg : args) AppendQuoted(line, arg);
  // The block stays in ANSI form to match the creation flags of 0; a wide block would need
  // CREATE_UNICODE_ENVIRONMENT. It must live until CreateProcessW returns.
  std::string block = EnvironmentBlock(environment);
  // The program reads its arguments from the Unicode command line, as UTF-8
  // once converted; the ANSI form would pass them through the code page.
  std::wstring wide(static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, nullptr, 0)), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  // With no application name, the program is taken from the first item of the command line, which
  // is why it is quoted like an argument. CreateProcessW may write into that line, so it gets a
  // mutable buffer. TRUE lets the child inherit the pipe ends.
  if (!::CreateProcessW(nullptr, &wide[0], nullptr, nullptr, TRUE, 0, block.data(), nullptr, &startup, &process)) {
    throw std::runtime_error("CreateProcess " + line + ": error " + std::to_string(::GetLastError()));
  }
  ::CloseHandle(process.hThread);
  // The caller owns this handle and gives it up to Wait.
  return process.hProcess;
}

// Closes the handle after reading the exit code, so it can be called only once for a process.
int Wait(HANDLE process) {
  ::WaitForSingleObject(process, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process, &code);
  ::CloseHandle(process);
  return static_cast<int>(code);
}

// ReadFile fails when the last write end is closed, which is the normal end of the text here.
std::string Drain(HANDLE from) {
  std::string text;
  char buffer[65536];
  DWORD n = 0;
  while (::ReadFile(from, buffer, sizeof buffer, &n, nullptr) && n > 0) text.append(buffer, n);
  return text;
}

// A write may take only part of the bytes, so it goes on from done. It stops without an error when
// the child no longer reads, and the caller judges the run by its output and exit code.
void WriteAll(HANDLE to, const std::string& bytes) {
  std::size_t done = 0;
  DWORD n = 0;
  while (done < bytes.size() &&
         ::WriteFile(to, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &n, nullptr) && n > 0) {
    done += n;
  }
}

std::string WithoutCarriageReturns(std::string text) {
  // Only a CR directly before LF goes. After the erase, at stands on the LF, so "a\r\r\nb" loses
  // one CR and keeps the other.
  std::string::size_type at = 0;
  while ((at = text.find("\r\n", at)) != std::string::npos) text.erase(at, 1);
  return text;
}

// Both conversions go through intptr_t, so a value that is negative as an int is sign-extended
// back to the same handle.
int ToInt(HANDLE handle) { return static_cast<int>(reinterpret_cast<std::intptr_t>(handle)); }
HANDLE ToHandle(int value) { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(value)); }

}  // namespace

RunResult RunProgram(const std::vector<std::string>& args, const std::string& input,
                     const std::vector<std::string>& environment) {
  return RunProgramAt(ProgramPath(), args, input, environment);
}

RunResult RunProgramAt(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                       const std::vector<std::string>& environment) {
  const Pipe in = MakePipe(true), out = MakePipe(false), err = MakePipe(false);
  const HANDLE process = Spawn(program, args, environment, in.read, out.write, err.write);
  ::CloseHandle(in.read);
  ::CloseHandle(out.write);
  ::CloseHandle(err.write);
  // Feeding and both readers run side by side, since a full pipe in one direction would otherwise
  // stall the child and this process together.
  std::thread feeder([&] {
    WriteAll(in.write, input);
    ::CloseHandle(in.write);
  });
  RunResult result;
  std::thread errReader([&] { result.err = WithoutCarriageReturns(Drain(err.read)); });
  result.out = WithoutCarriageReturns(Drain(out.read));
  errReader.join();
  feeder.join();
  ::CloseHandle(out.read);
  ::CloseHandle(err.read);
  result.exitCode = Wait(process);
  return result;
}

Conversation::Conversation(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
  const Pipe in = MakePipe(true), out = MakePipe(false), err = MakePipe(false);
  pid_ = ToInt(Spawn(ProgramPath(), args, environment, in.read, out.write, err.write));
  ::CloseHandle(in.read);
  ::CloseHandle(out.write);
  ::CloseHandle(err.write);
  toChild_ = ToInt(in.write);
  fromChild_ = ToInt(out.read);
  errFromChild_ = ToInt(err.read);
}

Conversation::~Conversation() {
  // pid_ holds a handle here, so it is compared with -1, the value Finish leaves, instead of being
  // tested for a positive number.
  if (pid_ != -1) Finish();
}

void Conversation::Send(const std::string& line) { SendBytes(line + "\n"); }

void Conversation::SendBytes(const std::string& bytes) { WriteAll(ToHandle(toChild_), bytes); }

bool Conversation::Fill(int timeoutMs) {
  const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  for (;;) {
    // An anonymous pipe cannot be waited on: look, and nap until the deadline.
    DWORD available = 0;
    // The look fails once the child's end is closed and nothing is left to read: the end of
    // output.
    if (!::PeekNamedPipe(ToHandle(fromChild_), nullptr, 0, nullptr, &available, nullptr)) return false;
    if (available == 0) {
      // The deadline is checked only after an empty look, so output that is already there is
      // returned even with a timeout of 0.
      if (::GetTickCount64() >= deadline) return false;
      ::Sleep(1);
      continue;
    }
    char buffer[4096];
    DWORD n = 0;
    // Asks for no more than the look found, so the read does not wait for further output.
    if (!::ReadFile(ToHandle(fromChild_), buffer, available < sizeof buffer ? available : sizeof buffer, &n,
                    nullptr) ||
        n == 0) {
      return false;
    }
    pending_.append(buffer, n);
    return true;
  }
}

bool Conversation::ReadLine(std::string& line, int timeoutMs) {
  for (;;) {
    const auto end = pending_.find('\n');
    if (end != std::string::npos) {
      // For "ok\r\n" the newline is at 3 and the CR at 2, so two characters are kept. The check of
      // end > 0 covers a bare newline at the front.
      line = pending_.substr(0, end > 0 && pending_[end - 1] == '\r' ? end - 1 : end);
      pending_.erase(0, end + 1);
      return true;
    }
    if (!Fill(timeoutMs)) return false;
  }
}

bool Conversation::ReadBytes(std::size_t count, std::string& bytes, int timeoutMs) {
  while (pending_.size() < count) {
    if (!Fill(timeoutMs)) return false;
  }
  // Nothing is translated here: a CR counts as one of the bytes, unlike in ReadLine.
  bytes = pending_.substr(0, count);
  pending_.erase(0, count);
  return true;
}

int Conversation::Finish() {
  // Closing stdin tells a program that reads to the end of its input to stop; without it the
  // drains below could wait forever.
  if (toChild_ != -1) ::CloseHandle(ToHandle(toChild_));
  toChild_ = -1;
  std::thread errReader([&] { errors_ = WithoutCarriageReturns(Drain(ToHandle(errFromChild_))); });
  Drain(ToHandle(fromChild_));
  errReader.join();
  ::CloseHandle(ToHandle(fromChild_));
  ::CloseHandle(ToHandle(errFromChild_));
  fromChild_ = -1;
  const int code = Wait(ToHandle(pid_));
  pid_ = -1;
  return code;
}

}  // namespace lexiprobe::cli_test
