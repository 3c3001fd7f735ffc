// The target that compiles a precompiled header once for the targets that reuse it.
