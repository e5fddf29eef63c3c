// The test programs' precompiled header is made with this file (see
// cmake/TestPrecompiledHeader.cmake); it holds no code of its own.
