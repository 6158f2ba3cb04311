#include "MerovaMain.h"

int main(int argc, char **argv)
{
    return merovaMain(argc, argv);
}
