// The project's own oleFilter: the Java side of libcompdoc for its tests and
// the command-line front end. It holds the fields the driver reads, records
// every callback as a line ("kind: text") and answers the driver's questions
// with its standing policy, since a command line has nobody to ask.
//
//   java -Dcompdoc.library=/path/libcompdoc.so oleFilter [--summary] INPUT [OUTPUT]
//
// prints the recorded lines and then the result text; the exit status is 0
// when the import completed.

import java.util.ArrayList;
import java.util.List;

public class oleFilter {
    // Read by the driver (names and types are the driver's contract).
    public String system_dir;
    public String user_dir;
    public String wqlang_dir;
    public String display_name;
    public int wq_lang;
    public int apply_to_all;
    public int font_mode, user_font;
    public String user_font_str;
    public int placeholder_mode, user_placeholder;
    public int formula_mode, user_formula;
    public String user_formula_str;
    public int link_mode, user_link;
    public String user_link_str;
    public int user_fs_mode;

    private final List<String> lines = new ArrayList<>();

    public native String runFilter(String input, String output);
    public native String runSummary(String input);

    /** Loads the driver from the given file, or from java.library.path. */
    public static void loadDriver() {
        String path = System.getProperty("compdoc.library");
        if (path != null && !path.isEmpty()) {
            System.load(path);
        } else {
            System.loadLibrary("compdoc");
        }
    }

    public List<String> lines() { return lines; }

    protected void record(String kind, String text) { lines.add(kind + ": " + text); }

    protected void ofSetError(String text) { record("error", text); }
    protected void ofSetLoggingStr(String text) { record("log", text); }
    protected void ofAddSummary(String text) { record("summary", text); }
    protected void ofSetStatus(int value) { record("status", Integer.toString(value)); }
    protected void ofSetTaskName(String text) { record("task", text); }
    protected void ofSetTaskStatus(int value) { record("taskstatus", Integer.toString(value)); }
    protected void ofSetTotalBytes(int value) { record("size", Integer.toString(value)); }
    protected void ofSetCodePage(int value) { record("codepage", Integer.toString(value)); }

    /** A question: the answer is the standing policy, never "ask" again. */
    protected void ofGetFilterBehavior(int kind, String text) {
        record("ask", kind + (text != null ? " " + text : ""));
        user_font = font_mode == 1 ? 0 : font_mode;
        user_placeholder = placeholder_mode == 3 ? 0 : placeholder_mode;
        user_formula = formula_mode == 3 ? 0 : formula_mode;
        user_link = link_mode == 3 ? 0 : link_mode;
        user_fs_mode = 0;
    }

    public static void main(String[] args) {
        boolean summary = args.length > 0 && args[0].equals("--summary");
        int first = summary ? 1 : 0;
        if (args.length - first != (summary ? 1 : 2)) {
            System.err.println("usage: oleFilter INPUT OUTPUT | oleFilter --summary INPUT");
            System.exit(2);
        }
        loadDriver();
        oleFilter filter = new oleFilter();
        String home = System.getProperty("compdoc.system_dir");
        filter.system_dir = home;
        filter.display_name = System.getenv("DISPLAY");
        String result = summary ? filter.runSummary(args[first])
                                : filter.runFilter(args[first], args[first + 1]);
        for (String line : filter.lines) System.out.println(line);
        if (!summary) System.out.println(result);
        System.exit(summary || result.equals("Import completed.") ? 0 : 1);
    }
}
