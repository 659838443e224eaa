#include "generator/run_stack.h"

#include "generator/list_run.h"

namespace catalix {

RunStack::RunStack(const RunPlan& plan, FileSystem& system, int jobs, const ListLayer& lists,
                   bool layer_makes_lists) {
  FileSystem* below = &system;
  if (jobs > 1)
    below = &ahead_.emplace(plan, system, jobs, /*close_lists=*/!lists || !layer_makes_lists);
  if (lists) below = &lists(*below);
  naming_.emplace(*below);
}

void RunPlanned(const RunPlan& plan, FileSystem& system, int jobs, RunObserver& observer) {
  RunStack stack(plan, system, jobs);
  RunJob(plan, stack.fs(), observer);
}

}  // namespace catalix
