// The blank page's module: nothing but emscripten's start-up, to time the page's against.
int main() { return 0; }
