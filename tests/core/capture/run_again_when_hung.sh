#!/usr/bin/env bash
# Runs a scanner test, and runs it again when it hangs. SANE's test backend
# cancels its reader thread asynchronously, which now and then leaves that
# thread's malloc arena locked; the join inside sane_cancel then waits for
# ever. The next run does not depend on the last. Failures are not retried.
status=0
for attempt in 1 2 3; do
  timeout --kill-after=5 120 "$@"
  status=$?
  if [ "$status" -ne 124 ] && [ "$status" -ne 137 ]; then exit "$status"; fi
  echo "the test hung (run $attempt); running it again" >&2
done
exit "$status"
