/*
 * Reads and parses queued files on helper threads and passes each result, or its exception,
 * through a promise and its future. Fetch stores the futures before it starts a helper, and
 * helpers touch only their shared Batch, so documents_ needs no lock while Fetch and Take run on
 * one thread.
 */
#include "platform/resources/internal/DocumentPrefetch.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/core/ThreadBudget.h"

namespace engine::resources_internal {

namespace {

struct Job {
  std::string name;
  std::filesystem::path file;
  std::promise<Json> document;
};

// Shared by the helpers of one Fetch: each takes the next job nobody has taken.
struct Batch {
  std::vector<Job> jobs;
  std::atomic<size_t> next{0};

  void Work() {
    // The atomic next++ gives each index to one helper; with 3 jobs, a helper that draws 3 stops.
    for (size_t i; (i = next++) < jobs.size();) {
      Job& job = jobs[i];
      try {
        job.document.set_value(ParseJson(ReadFile(job.file, job.name), job.name));
      } catch (...) {
        job.document.set_exception(std::current_exception());
      }
    }
  }
};

}  // namespace

void DocumentPrefetch::Fetch(const std::vector<std::pair<std::string, std::filesystem::path>>& files) {
  auto batch = std::make_shared<Batch>();
  for (const auto& [name, file] : files) {
    if (documents_.count(name)) continue;
    batch->jobs.push_back({name, file, {}});
    // The future stays valid when jobs reallocates, because the shared state moves with its
    // promise.
    documents_.emplace(name, batch->jobs.back().document.get_future());
  }
  const size_t helpers = WorkThreadsFor(batch->jobs.size());
  // Each helper's copy of the pointer keeps the batch alive after Fetch returns.
  for (size_t h = 0; h < helpers; ++h) helpers_.emplace_back([batch] { batch->Work(); });
}

std::optional<Json> DocumentPrefetch::Take(const std::string& name) {
  auto it = documents_.find(name);
  if (it == documents_.end()) return std::nullopt;
  std::future<Json> document = std::move(it->second);
  // Erased before get(), which may throw, so a failure too is handed out once.
  documents_.erase(it);
  return document.get();
}

}  // namespace engine::resources_internal
