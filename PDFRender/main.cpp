/*
 * A separate executable: ZTPDFRenderHelperMain::run does all the work and returns its exit code.
 */
#include "Imaging/Conversion/ZTPDFRenderHelperMain.h"

int main(int argc, char **argv)
{
    return ZTPDFRenderHelperMain::run(argc, argv);
}
