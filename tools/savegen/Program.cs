// The save files' reference program, built on the .NET runtime's own BinaryFormatter.
//   mono NovaCircuit.exe fixtures DIR          writes NAME.dat and NAME.json for each reference save
//   mono NovaCircuit.exe dump FILE             prints the record read from FILE as JSON
//   mono NovaCircuit.exe reserialize IN OUT    reads IN and writes it again to OUT
// The assembly must be called NovaCircuit (see make-fixtures.sh).
using System;
using System.Collections;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public static class NovaCircuitSaves {
    static object Read(string path) {
        using (var stream = File.OpenRead(path)) return new BinaryFormatter().Deserialize(stream);
    }

    static void Save(string path, object root) {
        using (var stream = File.Create(path)) new BinaryFormatter().Serialize(stream, root);
    }

    public static int Main(string[] args) {
        try {
            if (args.Length == 2 && args[0] == "fixtures") {
                foreach (var sample in ReferenceSaves.All) {
                    string stem = Path.Combine(args[1], sample.Key);
                    Save(stem + ".dat", sample.Value());
                    // What the runtime reads back, not what was built: the JSON states the file.
                    File.WriteAllText(stem + ".json", Json.Write(Read(stem + ".dat"), true) + "\n");
                }
                return 0;
            }
            if (args.Length == 2 && args[0] == "dump") {
                object root = Read(args[1]);
                var sb = new StringBuilder();
                sb.Append("{\"class\":");
                Json.Escape(sb, root.GetType().FullName);
                sb.Append(",\"value\":").Append(Json.Write(root, false)).Append('}');
                Console.Out.Write(sb.ToString());
                return 0;
            }
            if (args.Length == 3 && args[0] == "reserialize") {
                Save(args[2], Read(args[1]));
                return 0;
            }
            Console.Error.WriteLine("usage: NovaCircuit.exe fixtures DIR | dump FILE | reserialize IN OUT");
            return 2;
        } catch (Exception e) {
            Console.Error.WriteLine(e.ToString());
            return 1;
        }
    }
}

// Records as JSON: member names as declared, floats in round-trip form,
// enumerations as their integer value, null as null, lists as arrays of their items.
public static class Json {
    public static string Write(object value, bool indented) {
        var sb = new StringBuilder();
        Value(sb, value, indented ? 0 : -1);
        return sb.ToString();
    }

    public static void Escape(StringBuilder sb, string s) {
        sb.Append('"');
        foreach (char c in s) {
            if (c == '"' || c == '\\') sb.Append('\\').Append(c);
            else if (c < 0x20 || c > 0x7e) sb.Append("\\u").Append(((int)c).ToString("x4"));
            else sb.Append(c);
        }
        sb.Append('"');
    }

    static string Number(double v, string text) {
        if (double.IsNaN(v)) return "\"NaN\"";
        if (double.IsPositiveInfinity(v)) return "\"Infinity\"";
        if (double.IsNegativeInfinity(v)) return "\"-Infinity\"";
        return text;
    }

    // depth < 0 writes everything on one line.
    static void Break(StringBuilder sb, int depth) {
        if (depth < 0) return;
        sb.Append('\n').Append(' ', 2 * depth);
    }

    static void Value(StringBuilder sb, object value, int depth) {
        int inner = depth < 0 ? -1 : depth + 1;
        if (value == null) { sb.Append("null"); return; }
        if (value is string) { Escape(sb, (string)value); return; }
        if (value is bool) { sb.Append((bool)value ? "true" : "false"); return; }
        if (value is int) { sb.Append(((int)value).ToString(CultureInfo.InvariantCulture)); return; }
        if (value is float) {
            float f = (float)value;
            sb.Append(Number(f, f.ToString("R", CultureInfo.InvariantCulture)));
            return;
        }
        if (value is double) {
            double d = (double)value;
            sb.Append(Number(d, d.ToString("R", CultureInfo.InvariantCulture)));
            return;
        }
        if (value is Enum) { sb.Append(Convert.ToInt32(value).ToString(CultureInfo.InvariantCulture)); return; }
        if (value is IList) {
            var list = (IList)value;
            sb.Append('[');
            for (int i = 0; i < list.Count; ++i) {
                if (i > 0) sb.Append(',');
                Break(sb, inner);
                Value(sb, list[i], inner);
            }
            if (list.Count > 0) Break(sb, depth);
            sb.Append(']');
            return;
        }
        sb.Append('{');
        bool first = true;
        foreach (FieldInfo field in value.GetType().GetFields(BindingFlags.Public | BindingFlags.Instance)) {
            if (!first) sb.Append(',');
            first = false;
            Break(sb, inner);
            Escape(sb, field.Name);
            sb.Append(depth < 0 ? ":" : ": ");
            Value(sb, field.GetValue(value), inner);
        }
        if (!first) Break(sb, depth);
        sb.Append('}');
    }
}
