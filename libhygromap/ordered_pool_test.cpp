#include "libhygromap/ordered_pool.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace libhygromap {
namespace {

struct Job {
  std::string input;
  std::string output;
};

// Jobs worked on and delivered in the order they came in, however many threads run.
std::string Piped(unsigned workers) {
  std::string delivered;
  OrderedPool<Job> pool(
      workers, [](Job& job) { job.output = job.input + "!"; }, [&delivered](Job& job) { delivered += job.output; });
  for (const char* input : {"a", "b", "c", "d", "e", "f", "g"}) pool.Submit([input](Job& job) { job.input = input; });
  pool.Finish();
  return delivered;
}

// With no thread to be had (a user's limit on processes reached), the work is done on the
// calling thread instead of ending the program. Run in a child as a user without
// processes of its own, as the superuser's limit is not enforced.
TEST(OrderedPool, DeliversInOrderWithTheThreadsThereAre) {
  EXPECT_EQ(Piped(1), "a!b!c!d!e!f!g!");
  EXPECT_EQ(Piped(4), "a!b!c!d!e!f!g!");
  if (geteuid() != 0) GTEST_SKIP() << "limiting threads needs a user to switch to";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    const rlimit one{1, 1};
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0 || setrlimit(RLIMIT_NPROC, &one) != 0) _exit(3);
    _exit(Piped(4) == "a!b!c!d!e!f!g!" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(OrderedPool, WorkersAtMostTheCoresAndTheBlocks) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  EXPECT_EQ(WorkersFor(0, SIZE_MAX), cores);
  EXPECT_EQ(WorkersFor(4096, SIZE_MAX), cores) << "--jobs 4096";
  EXPECT_EQ(WorkersFor(1, SIZE_MAX), 1u);
  EXPECT_EQ(WorkersFor(0, 1), 1u);
}

}  // namespace
}  // namespace libhygromap
