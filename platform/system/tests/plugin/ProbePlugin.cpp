// A minimal plug-in: one exported function and nothing that pins it in memory.
extern "C" int zv_probe_answer()
{
    return 42;
}
