#pragma once
// Every operator new of an executable that links nova_counting_allocator is
// counted here.
namespace nova::test {

long long HeapAllocations();

}  // namespace nova::test
