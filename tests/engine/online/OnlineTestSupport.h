// Helpers for the backend tests: a private folder per test and waiting for a call
// the way the game does, by running frames until its completion has arrived.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/core/Async.h"
#include "engine/online/EmbeddedBackend.h"
#include "tests/support/TempFolder.h"

namespace online_test {

// A private folder per test, removed at the end (the driver's temporary folder).
using TempFolder = testing_support::TempFolder;

// Runs frames until the call has finished (its completion runs in a frame, on the main thread).
// Returns the call (a shared handle) so a result can be kept: auto r = Await(...).
template <class T>
engine::Async<T> Await(engine::Async<T> call, int maxFrames = 100000) {
  for (int i = 0; i < maxFrames && !call.IsDone(); ++i) {
    engine::WaitForWorkerIdle();
    engine::Application::Get().RunFrame();
  }
  return call;
}

inline engine::online::BackendOptions TestOptions(const std::string& file) {
  engine::online::BackendOptions o;
  o.FilePath = file;
  o.HashCost = engine::online::PasswordHashCost::Minimum;
  o.TimeoutMs = 50;
  return o;
}

}  // namespace online_test
