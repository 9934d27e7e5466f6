// Runs the driver through a real JVM against fake filter libraries and checks
// what reaches Java. One scenario per JVM, because each scenario loads its own
// copy of libcompdoc.so beside its own filters:
//
//   java -Dcompdoc.library=DIR/libcompdoc.so OleFilterCheck SCENARIO FIXTURES TMPDIR
//
// SCENARIO is "ok" (filters that run), "nosym" (a libslideconv.so without the
// entry) or "none" (no filter libraries at all). Exit status 0 when all passed.

import java.io.File;
import java.io.FileWriter;
import java.io.IOException;
import java.util.List;

public class OleFilterCheck {
    static int failures = 0;

    /** Throws from the log callback once, to check the driver clears it. */
    static class ThrowingFilter extends oleFilter {
        @Override
        protected void ofSetLoggingStr(String text) {
            super.ofSetLoggingStr(text);
            if (text.equals("fake: please throw")) throw new IllegalStateException("thrown on purpose");
        }
    }

    static void check(boolean ok, String what, List<String> lines) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
            for (String l : lines) System.out.println("    " + l);
        }
    }

    static int indexOf(List<String> lines, String prefix) {
        for (int i = 0; i < lines.size(); i++) if (lines.get(i).startsWith(prefix)) return i;
        return -1;
    }

    static oleFilter run(String in, String out, String expect, String what) {
        oleFilter f = new ThrowingFilter();
        f.system_dir = "/opt/suite";
        String result = f.runFilter(in, out);
        check(result.equals(expect), what + ": result " + result, f.lines());
        return f;
    }

    public static void main(String[] args) throws IOException {
        oleFilter.loadDriver();
        String scenario = args[0];
        String fx = args[1] + "/";
        String tmp = args[2] + "/";
        String ppt = fx + "slides.ppt";
        if (scenario.equals("ok")) {
            for (int r : new int[] {0, 9, 1}) {
                String[] texts = {"Import completed.", "Fast save import aborted.", "Import failed."};
                String expect = texts[r == 0 ? 0 : r == 9 ? 1 : 2];
                oleFilter f = run(ppt, tmp + "out-" + r + ".gr", expect, "filter result " + r);
                List<String> l = f.lines();
                int loaded = l.indexOf("log: Common Functions loaded");
                int cls = l.indexOf("log: Class ID: 64818d10-4f9b-11cf-86ea-00aa00b929e8");
                check(loaded >= 0 && cls > loaded, "log order", l);
                check(l.contains("size: " + new File(ppt).length()), "total bytes", l);
                check(l.contains("log: fake: 21 services in order"), "service table", l);
                check(l.contains("log: fake: 7 elements"), "filter reopened the input", l);
                int st = l.indexOf("status: 100");
                check(st >= 0 && l.get(st + 1).equals("task: Halfway")
                      && l.get(st + 2).equals("taskstatus: 500"), "status callbacks", l);
                check(l.contains("log: fake: system dir /opt/suite"), "system dir field", l);
                check(l.contains("log: fake: after the throw"), "run goes on after a Java exception", l);
            }
            File text = new File(tmp + "plain.txt");
            try (FileWriter w = new FileWriter(text)) { w.write("not a compound file\n"); }
            oleFilter f = run(text.getPath(), tmp + "o.gr", "Import failed.", "text file");
            check(f.lines().contains("error: MS OLE Error detected... Invalid OLE FILE")
                  && f.lines().contains("error: The file " + text.getPath() + " is not a valid compound file.")
                  && indexOf(f.lines(), "log: Class ID") < 0, "text file messages", f.lines());
            f = run(tmp + "missing.ppt", tmp + "o.gr", "Import failed.", "missing file");
            check(f.lines().contains("error: " + tmp + "missing.ppt could not be found."), "missing file message", f.lines());
            f = run(fx + "unknown_clsid.cfb", tmp + "o.gr", "Import failed.", "unknown class id");
            check(f.lines().contains("error: Unsupported OLE Document type."), "unknown class id message", f.lines());
            f = run(fx + "zero_clsid_ppt.cfb", tmp + "o.gr", "Import completed.", "guessed presentation");
            check(f.lines().contains("log: Class ID: 64818d10-4f9b-11cf-86ea-00aa00b929e8")
                  && f.lines().contains("log: fake: 2 elements"), "guess from stream names", f.lines());
            f = run(fx + "zero_clsid_none.cfb", tmp + "o.gr", "Import failed.", "no guess");
            check(f.lines().contains("log: Class ID: (null)") && indexOf(f.lines(), "error:") < 0,
                  "no class id, no message", f.lines());
            f = run(fx + "nested.cfb", tmp + "o.gr", "Import failed.", "spreadsheet filter absent");
            check(indexOf(f.lines(), "error: Could not load libsheetconv.so, ") >= 0, "missing spreadsheet filter", f.lines());
            f = new oleFilter();
            check(f.runSummary(ppt).equals(""), "summary result is empty", f.lines());
        } else if (scenario.equals("nosym")) {
            for (int i = 0; i < 2; i++) {  // the symbol is looked up again on the next run
                oleFilter f = run(ppt, tmp + "o.gr", "Import failed.", "missing entry");
                check(indexOf(f.lines(), "error: Could not get function wqppt_main in libslideconv.so, ") >= 0,
                      "missing entry message", f.lines());
            }
        } else {
            oleFilter f = run(ppt, tmp + "o.gr", "Import failed.", "missing library");
            check(indexOf(f.lines(), "error: Could not load libslideconv.so, ") >= 0, "missing library message", f.lines());
        }
        System.out.println(failures == 0 ? "all checks passed" : failures + " checks failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
