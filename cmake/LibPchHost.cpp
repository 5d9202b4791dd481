// Owner of the libraries' precompiled header; holds no code.
namespace plovit {}
