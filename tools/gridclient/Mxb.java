// Macro values in the host's buffer form ("MXB1"), as the link carries them:
//
//   buffer := "MXB1" value
//   value  := tag:u8 body
//   tag 0 null | 1 int i32 | 2 float f64 | 3 string u32 n, n bytes
//       | 4 binary u32 n, n bytes | 5 error | 6 not-available
//       | 7 array u32 count, count values | 8 object i32 low, i32 high
//
// Integers are little-endian. Strings are the suite's 8-bit text, kept as
// Latin-1 so that every byte comes back as it was. A value is null, an
// Integer, a Double, a String, a Bin (binary bytes), ERROR, NA, a List or an
// Obj; decode(encode(v)) is v and encode(decode(b)) is b.
import java.io.ByteArrayOutputStream;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

final class Mxb {
  static final class Bin {
    final byte[] bytes;
    Bin(byte[] bytes) { this.bytes = bytes; }
  }
  static final class Obj {
    final int low, high;
    Obj(int low, int high) { this.low = low; this.high = high; }
  }
  static final Object ERROR = new Object();
  static final Object NA = new Object();
  static final int MAX_DEPTH = 64;

  static final class BadValue extends Exception {
    BadValue(String why) { super(why); }
  }

  private Mxb() {}

  static byte[] encode(Object v) {
    ByteArrayOutputStream out = new ByteArrayOutputStream();
    out.writeBytes("MXB1".getBytes(StandardCharsets.US_ASCII));
    put(out, v);
    return out.toByteArray();
  }

  private static void u32(ByteArrayOutputStream out, long n) {
    for (int i = 0; i < 4; ++i) out.write((int) (n >>> (8 * i)) & 0xFF);
  }

  private static void put(ByteArrayOutputStream out, Object v) {
    if (v == null) {
      out.write(0);
    } else if (v instanceof Integer i) {
      out.write(1);
      u32(out, i & 0xFFFFFFFFL);
    } else if (v instanceof Double d) {
      out.write(2);
      long bits = Double.doubleToRawLongBits(d);
      for (int k = 0; k < 8; ++k) out.write((int) (bits >>> (8 * k)) & 0xFF);
    } else if (v instanceof String s) {
      byte[] b = s.getBytes(StandardCharsets.ISO_8859_1);
      out.write(3);
      u32(out, b.length);
      out.writeBytes(b);
    } else if (v instanceof Bin b) {
      out.write(4);
      u32(out, b.bytes.length);
      out.writeBytes(b.bytes);
    } else if (v == ERROR) {
      out.write(5);
    } else if (v == NA) {
      out.write(6);
    } else if (v instanceof List<?> list) {
      out.write(7);
      u32(out, list.size());
      for (Object e : list) put(out, e);
    } else if (v instanceof Obj o) {
      out.write(8);
      u32(out, o.low & 0xFFFFFFFFL);
      u32(out, o.high & 0xFFFFFFFFL);
    } else {
      throw new IllegalArgumentException("not a macro value: " + v.getClass());
    }
  }

  static Object decode(byte[] bytes) throws BadValue {
    ByteBuffer in = ByteBuffer.wrap(bytes).order(ByteOrder.LITTLE_ENDIAN);
    if (bytes.length < 4 || !Arrays.equals(Arrays.copyOf(bytes, 4), "MXB1".getBytes(StandardCharsets.US_ASCII)))
      throw new BadValue("no MXB1 mark");
    in.position(4);
    Object v = get(in, 0);
    if (in.hasRemaining()) throw new BadValue(in.remaining() + " bytes after the value");
    return v;
  }

  private static void need(ByteBuffer in, long n) throws BadValue {
    if (n < 0 || n > in.remaining()) throw new BadValue("a length passes the bytes left");
  }

  private static Object get(ByteBuffer in, int depth) throws BadValue {
    need(in, 1);
    int tag = in.get() & 0xFF;
    switch (tag) {
      case 0: return null;
      case 1: need(in, 4); return in.getInt();
      case 2: need(in, 8); return in.getDouble();
      case 3: case 4: {
        need(in, 4);
        long n = in.getInt() & 0xFFFFFFFFL;
        need(in, n);
        byte[] b = new byte[(int) n];
        in.get(b);
        return tag == 3 ? new String(b, StandardCharsets.ISO_8859_1) : new Bin(b);
      }
      case 5: return ERROR;
      case 6: return NA;
      case 7: {
        if (depth >= MAX_DEPTH) throw new BadValue("arrays nested too deep");
        need(in, 4);
        long n = in.getInt() & 0xFFFFFFFFL;
        need(in, n);  // every element takes at least one byte
        List<Object> list = new ArrayList<>((int) n);
        for (long i = 0; i < n; ++i) list.add(get(in, depth + 1));
        return list;
      }
      case 8: need(in, 8); return new Obj(in.getInt(), in.getInt());
      default: throw new BadValue("unknown tag " + tag);
    }
  }

  // The host's compact text of a value: 7, 2.5, "text", null, [1, "a"].
  static String describe(Object v) {
    if (v == null) return "null";
    if (v instanceof Integer i) return Integer.toString(i);
    if (v instanceof Double d) {
      if (d == Math.rint(d) && !Double.isInfinite(d) && Math.abs(d) < 1e15) return String.format("%.1f", d);
      return Double.toString(d);
    }
    if (v instanceof String s) return "\"" + s + "\"";
    if (v instanceof Bin b) {
      StringBuilder sb = new StringBuilder("bin:");
      for (byte x : b.bytes) sb.append(String.format("%02x", x & 0xFF));
      return sb.toString();
    }
    if (v == ERROR) return "#ERROR";
    if (v == NA) return "#NA";
    if (v instanceof Obj o) return "obj:" + o.high + ":" + o.low;
    StringBuilder sb = new StringBuilder("[");
    List<?> list = (List<?>) v;
    for (int i = 0; i < list.size(); ++i) {
      if (i > 0) sb.append(", ");
      sb.append(describe(list.get(i)));
    }
    return sb.append(']').toString();
  }
}
