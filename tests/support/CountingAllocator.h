#pragma once
// Every operator new of an executable that links nova_counting_allocator is
// counted here.
namespace nova::test {

long long HeapAllocations();

// While on, each allocation also writes its call stack to standard error (at
// most `limit` of them from now on; a negative limit keeps what is left), so a
// test that finds allocations can say where they come from. Writing the stack
// allocates nothing.
void TraceAllocations(bool on, int limit = 20);

}  // namespace nova::test
