#pragma once

// The body of the render helper program ("merova-pdf-render"): renders the
// pages it is given of one PDF and writes them to its standard output
// (ZTRenderedPageFormat). Arguments: first page, stride, the page count the
// document must have, the document's path; the password, when there is one,
// is the whole of its standard input. Exit codes: 0 every page written,
// 2 bad arguments, 3 the document does not open, 4 it has another page
// count, 5 the output could not be written.
class ZTPDFRenderHelperMain
{
public:
    enum ExitCode { Done = 0, BadArguments = 2, CannotOpen = 3, OtherDocument = 4, CannotWrite = 5 };

    static int run(int argc, char **argv);
};
