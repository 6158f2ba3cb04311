#pragma once

// The program: sets the application up and runs its event loop.
int merovaMain(int argc, char **argv);
