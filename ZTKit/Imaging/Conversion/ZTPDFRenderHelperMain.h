#pragma once

class QFileDevice;
class QIODevice;
struct ZTPDFRenderJob;

// The body of the render helper program ("merova-pdf-render"): serves one
// job after another (ZTPDFRenderJob on its standard input), rendering the
// pages asked of each PDF and writing them to its standard output
// (ZTRenderedPageFormat), until its input ends. Started once, it keeps its
// libraries loaded and its renderer warm for the next document.
class ZTPDFRenderHelperMain
{
public:
    // Exit codes of the program, and the reasons of a failure frame
    // (CannotOpen, OtherDocument): 0 its input ended, 2 arguments given or a
    // faulty job frame, 5 the output could not be written.
    enum ExitCode { Done = 0, BadArguments = 2, CannotOpen = 3, OtherDocument = 4, CannotWrite = 5 };

    static int run(int argc, char **argv);
    // One job answered on `output`: Done when the answer was written (pages
    // or a failure frame), CannotWrite when the output went away.
    static int serve(const ZTPDFRenderJob &job, QIODevice &output);
    // Jobs read from `input` and served one after another until the input
    // ends (Done), a job frame is faulty or the output went away.
    static int serveAll(QFileDevice &input, QIODevice &output);
};
