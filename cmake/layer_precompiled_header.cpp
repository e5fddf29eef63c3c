// The layers' precompiled header is made with this file (see
// cmake/LexipondLayer.cmake); it holds no code of its own.
