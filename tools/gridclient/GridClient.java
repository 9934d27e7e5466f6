// The project's own Java thin client of a sheet: it connects to the link
// that `gridwork --client PORTFILE FILE` opened, presents the token, decodes
// the host's frames and keeps each window's cells, attribute pools, objects
// and views.
//
//   java -jar gridclient.jar --dump PORTFILE
//       after the initial load, prints every cell that shows a text as
//       "SHEET:CELL: text", as `gridwork --dump` does, and leaves
//   java -jar gridclient.jar --script PORTFILE FILE
//       sends the requests of FILE, one a line ("CODE ARG ..." with integers,
//       "texts" and [arrays]; "as UID CODE ARG ..." addresses another task's
//       sheet; "in INSTANCE CODE ARG ..." names a windowless instance (element
//       0); "await CODE ..." reads frames until a record with one of the
//       codes; "until PATH" waits until the file PATH exists; # starts a
//       comment), each once the last one was answered, and prints every frame
//       as text
//   java -jar gridclient.jar --chart PORTFILE NAME PNG
//       asks for the image of the object NAME (request 3000), writes it to
//       PNG and prints "NAME: WIDTH x HEIGHT"; status 1 when no image came
//   java -jar gridclient.jar --check-frames FILE
//       decodes every frame of FILE and encodes it again: the same bytes
//
// Frames: u32 little-endian count, then one value (Mxb). From the host:
// notices {client id, code, data} (client ids are positive) and answers
// {serial, status, result or [text, argument]} (serials are negative).
import java.awt.image.BufferedImage;
import java.io.DataInputStream;
import java.io.EOFException;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.Socket;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import javax.imageio.ImageIO;

public final class GridClient {
  static final int MAX_FRAME = 16 << 20;
  static final int INIT_NEW_TASK = 6, FULL_RELOAD = 202, PARTIAL_RELOAD = 220;
  static final int CELLS = 201, CELLS_AND_POOLS = 203, OBJECTS = 204, POINTER = 9005;

  private final Socket socket;
  private final DataInputStream in;
  private final OutputStream out;
  private int nextSerial = -1;
  int sheetUid = 0;
  boolean loaded = false;
  boolean cellsSeen = false;
  boolean moreToLoad = false;  // a batch of the initial load came: ask for the next
  // Cells by "sheet,row,column" (sorted as the dump prints them): the text shown.
  final Map<Long, String> cells = new TreeMap<>();
  final Map<Integer, List<Object>> pools = new TreeMap<>();
  Object objects = null;

  GridClient(Path portFile) throws IOException {
    String[] line = Files.readString(portFile, StandardCharsets.US_ASCII).trim().split(" ");
    socket = new Socket(InetAddress.getLoopbackAddress(), Integer.parseInt(line[0]));
    in = new DataInputStream(socket.getInputStream());
    out = socket.getOutputStream();
    send(line[1]);
  }

  static byte[] frame(Object v) {
    byte[] body = Mxb.encode(v);
    byte[] f = new byte[4 + body.length];
    for (int i = 0; i < 4; ++i) f[i] = (byte) (body.length >>> (8 * i));
    System.arraycopy(body, 0, f, 4, body.length);
    return f;
  }

  void send(Object v) throws IOException {
    out.write(frame(v));
    out.flush();
  }

  static byte[] readFrameBytes(InputStream s) throws IOException {
    byte[] head = s.readNBytes(4);
    if (head.length == 0) return null;
    if (head.length < 4) throw new EOFException("a frame cut short");
    long n = (head[0] & 0xFFL) | (head[1] & 0xFFL) << 8 | (head[2] & 0xFFL) << 16 | (head[3] & 0xFFL) << 24;
    if (n > MAX_FRAME) throw new IOException("a frame of " + n + " bytes is over the limit");
    byte[] body = s.readNBytes((int) n);
    if (body.length < n) throw new EOFException("a frame cut short");
    return body;
  }

  Object next() throws IOException, Mxb.BadValue {
    byte[] body = readFrameBytes(in);
    return body == null ? null : Mxb.decode(body);
  }

  // A request [no instance (null), the sheet's uid, code, arguments...]; its
  // serial.
  int request(int code, List<Object> arguments) throws IOException {
    return request(null, code, arguments);
  }

  int request(Object instance, int code, List<Object> arguments) throws IOException {
    List<Object> args = new ArrayList<>();
    args.add(instance);
    args.add(sheetUid);
    args.add(code);
    args.addAll(arguments);
    int serial = nextSerial--;
    send(Arrays.asList(serial, args));
    return serial;
  }

  static int intOf(Object v) { return v instanceof Integer i ? i : v instanceof Double d ? (int) (double) d : 0; }
  static List<?> listOf(Object v) { return v instanceof List<?> l ? l : List.of(); }
  static Object at(List<?> l, int i) { return i < l.size() ? l.get(i) : null; }

  // Keeps what a notice tells; true for an answer.
  boolean take(Object frame) {
    List<?> f = listOf(frame);
    int first = intOf(at(f, 0));
    if (first < 0) return true;
    int code = intOf(at(f, 1));
    Object data = at(f, 2);
    switch (code) {
      case INIT_NEW_TASK: case FULL_RELOAD: case PARTIAL_RELOAD:
        sheetUid = intOf(at(listOf(data), 7));
        if (code != PARTIAL_RELOAD) cells.clear();
        break;
      case CELLS: case CELLS_AND_POOLS: {
        cellsSeen = true;
        List<?> d = listOf(data);
        for (Object c : listOf(at(d, 1))) {
          List<?> cell = listOf(c);
          long key = (long) intOf(at(cell, 3)) << 40 | (long) intOf(at(cell, 2)) << 10 | intOf(at(cell, 1));
          Object shown = at(cell, 4);
          String text = shown instanceof String s ? s.strip() : "";
          if (text.isEmpty()) cells.remove(key); else cells.put(key, text);
        }
        if (code == CELLS_AND_POOLS) {
          List<?> p = listOf(at(d, 2));
          int index = intOf(at(p, 0));
          for (int i = 1; i < p.size(); ++i) pools.put(index + i - 1, new ArrayList<>(listOf(p.get(i))));
        }
        if (intOf(at(d, 0)) == 0) loaded = true;
        else moreToLoad = true;
        break;
      }
      case OBJECTS:
        objects = data;
        break;
      case POINTER:
        // The normal pointer again before any cell came: a sheet without cells.
        if (intOf(at(listOf(data), 0)) == 0 && sheetUid != 0 && !cellsSeen) loaded = true;
        break;
      default:
        break;
    }
    return false;
  }

  static String letters(int n) {
    String s = n >= 26 ? String.valueOf((char) ('A' + n / 26 - 1)) : "";
    return s + (char) ('A' + n % 26);
  }

  int dump() throws IOException, Mxb.BadValue {
    for (Object f; !loaded && (f = next()) != null;) {
      take(f);
      if (moreToLoad && !loaded) {
        moreToLoad = false;
        request(3002, List.of());  // the flush request: the next batch
      }
    }
    StringBuilder sb = new StringBuilder();
    for (Map.Entry<Long, String> e : cells.entrySet()) {
      long k = e.getKey();
      sb.append(letters((int) (k >>> 40))).append(':').append(letters((int) (k & 1023)))
          .append(((k >>> 10) & 0x3FFFFFFF) + 1).append(": ").append(e.getValue()).append('\n');
    }
    System.out.print(sb);
    return loaded ? 0 : 1;
  }

  // One script line as the request's code and arguments.
  static List<Object> parseLine(String line) {
    List<Object> values = new ArrayList<>();
    int[] at = {0};
    while (true) {
      skip(line, at);
      if (at[0] >= line.length()) return values;
      values.add(parseValue(line, at));
    }
  }

  private static void skip(String s, int[] at) {
    while (at[0] < s.length() && (s.charAt(at[0]) == ' ' || s.charAt(at[0]) == ',' || s.charAt(at[0]) == '\t')) ++at[0];
  }

  private static Object parseValue(String s, int[] at) {
    char c = s.charAt(at[0]);
    if (c == '"') {
      int end = s.indexOf('"', at[0] + 1);
      if (end < 0) end = s.length();
      String text = s.substring(at[0] + 1, end);
      at[0] = end + 1;
      return text;
    }
    if (c == '[') {
      ++at[0];
      List<Object> list = new ArrayList<>();
      while (true) {
        skip(s, at);
        if (at[0] >= s.length()) return list;
        if (s.charAt(at[0]) == ']') {
          ++at[0];
          return list;
        }
        list.add(parseValue(s, at));
      }
    }
    int start = at[0];
    while (at[0] < s.length() && " ,]\t".indexOf(s.charAt(at[0])) < 0) ++at[0];
    String word = s.substring(start, at[0]);
    if (word.equals("null")) return null;
    if (word.contains(".")) return Double.parseDouble(word);
    return Integer.parseInt(word);
  }

  int script(Path file) throws IOException, Mxb.BadValue {
    Object f;
    while (sheetUid == 0 && (f = next()) != null) {
      System.out.println(Mxb.describe(f));
      take(f);
    }
    for (String line : Files.readAllLines(file, StandardCharsets.ISO_8859_1)) {
      String t = line.strip();
      if (t.isEmpty() || t.startsWith("#")) continue;
      if (t.startsWith("await ")) {
        // Frames until a record with one of the codes.
        List<Object> codes = parseLine(t.substring(6));
        while ((f = next()) != null) {
          System.out.println(Mxb.describe(f));
          boolean answer = take(f);
          if (!answer && codes.contains(intOf(at(listOf(f), 1)))) break;
        }
        continue;
      }
      if (t.startsWith("until ")) {
        Path wanted = Path.of(t.substring(6).strip());
        while (!Files.exists(wanted)) {
          try {
            Thread.sleep(20);
          } catch (InterruptedException e) {
            return 1;
          }
        }
        continue;
      }
      int uid = sheetUid;
      Object instance = null;
      if (t.startsWith("in ")) {
        // "in INSTANCE CODE ...": element 0 names a windowless instance.
        String[] parts = t.split(" ", 3);
        instance = Integer.parseInt(parts[1]);
        t = parts.length > 2 ? parts[2] : "";
      }
      if (t.startsWith("as ")) {
        // "as UID CODE ...": a request for another task's sheet.
        String[] parts = t.split(" ", 3);
        uid = Integer.parseInt(parts[1]);
        t = parts.length > 2 ? parts[2] : "";
      }
      List<Object> values = parseLine(t);
      int code = intOf(values.get(0));
      int own = sheetUid;
      sheetUid = uid;
      int serial = request(instance, code, values.subList(1, values.size()));
      sheetUid = own;
      while ((f = next()) != null) {
        System.out.println(Mxb.describe(f));
        if (take(f) && intOf(at(listOf(f), 0)) == serial) break;
      }
    }
    // What the last request set going: frames until the host is quiet.
    socket.setSoTimeout(1500);
    try {
      while ((f = next()) != null) {
        System.out.println(Mxb.describe(f));
        take(f);
      }
    } catch (java.net.SocketTimeoutException quiet) {
      // done
    }
    return 0;
  }

  // A bitmap of the host [width, height, pixels: 3 bytes a pixel, rows from
  // the top]; null when it is not one.
  static BufferedImage bitmap(Object v) {
    List<?> b = listOf(v);
    int w = intOf(at(b, 0)), h = intOf(at(b, 1));
    if (w <= 0 || h <= 0 || !(at(b, 2) instanceof Mxb.Bin pixels) || pixels.bytes.length != (long) w * h * 3)
      return null;
    BufferedImage image = new BufferedImage(w, h, BufferedImage.TYPE_INT_RGB);
    byte[] p = pixels.bytes;
    for (int y = 0, i = 0; y < h; ++y)
      for (int x = 0; x < w; ++x, i += 3)
        image.setRGB(x, y, (p[i] & 0xFF) << 16 | (p[i + 1] & 0xFF) << 8 | (p[i + 2] & 0xFF));
    return image;
  }

  int chart(String name, Path png) throws IOException, Mxb.BadValue {
    Object f;
    while (sheetUid == 0 && (f = next()) != null) take(f);
    int serial = request(3000, List.of(name));
    while ((f = next()) != null) {
      if (!take(f) || intOf(at(listOf(f), 0)) != serial) continue;
      List<?> answer = listOf(f);
      List<?> reply = listOf(at(answer, 2));
      BufferedImage image = intOf(at(answer, 1)) == 0 ? bitmap(at(reply, 1)) : null;
      if (image == null) {
        System.err.println("gridclient: no image of " + name + ": " + Mxb.describe(f));
        return 1;
      }
      ImageIO.write(image, "png", png.toFile());
      System.out.println(at(reply, 0) + ": " + image.getWidth() + " x " + image.getHeight());
      return 0;
    }
    return 1;
  }

  static int checkFrames(Path file) throws IOException, Mxb.BadValue {
    byte[] all = Files.readAllBytes(file);
    InputStream s = new java.io.ByteArrayInputStream(all);
    java.io.ByteArrayOutputStream again = new java.io.ByteArrayOutputStream();
    int n = 0;
    for (byte[] body; (body = readFrameBytes(s)) != null; ++n) {
      Object v = Mxb.decode(body);
      System.out.println(Mxb.describe(v));
      again.writeBytes(frame(v));
    }
    boolean same = Arrays.equals(all, again.toByteArray());
    System.out.println(n + " frames, " + (same ? "re-encoded to the same bytes" : "re-encoded DIFFERENTLY"));
    return same ? 0 : 1;
  }

  public static void main(String[] argv) {
    try {
      if (argv.length == 2 && argv[0].equals("--dump")) System.exit(new GridClient(Path.of(argv[1])).dump());
      if (argv.length == 3 && argv[0].equals("--script"))
        System.exit(new GridClient(Path.of(argv[1])).script(Path.of(argv[2])));
      if (argv.length == 4 && argv[0].equals("--chart"))
        System.exit(new GridClient(Path.of(argv[1])).chart(argv[2], Path.of(argv[3])));
      if (argv.length == 2 && argv[0].equals("--check-frames")) System.exit(checkFrames(Path.of(argv[1])));
      System.err.println("usage: gridclient --dump PORTFILE | --script PORTFILE FILE | --chart PORTFILE NAME PNG"
          + " | --check-frames FILE");
      System.exit(2);
    } catch (IOException | Mxb.BadValue e) {
      System.err.println("gridclient: " + e.getMessage());
      System.exit(1);
    }
  }
}
