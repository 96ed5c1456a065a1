/* A qemu-user plugin that counts the guest instructions executed between two marks: the ARM
 * form of the valgrind client request that callgrind's CALLGRIND_TOGGLE_COLLECT makes (its
 * preamble begins with "mov r12, r12, ror #3", which a compiler does not emit otherwise). The first
 * mark starts the count, the next stops it, and so on; the total is printed when the program ends.
 * So the same replay program counts the same frames under callgrind on x86-64 and under qemu on
 * ARM. qemu-arm -plugin ./insn_count.so program ... The few declarations of qemu's plugin interface
 * (version 1, as in Debian 12's qemu 7.2) are written out here: Debian ships no header for it. */
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

typedef uint64_t plugin_id;
struct qemu_plugin_tb;
struct qemu_plugin_insn;
typedef void (*tb_trans_cb)(plugin_id id, struct qemu_plugin_tb* tb);
typedef void (*vcpu_udata_cb)(unsigned int vcpu, void* userdata);
typedef void (*udata_cb)(plugin_id id, void* userdata);
enum { CB_NO_REGS = 0 };

void qemu_plugin_register_vcpu_tb_trans_cb(plugin_id id, tb_trans_cb cb);
void qemu_plugin_register_vcpu_tb_exec_cb(struct qemu_plugin_tb* tb, vcpu_udata_cb cb, int flags,
                                          void* userdata);
void qemu_plugin_register_vcpu_insn_exec_cb(struct qemu_plugin_insn* insn, vcpu_udata_cb cb,
                                            int flags, void* userdata);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb* tb);
struct qemu_plugin_insn* qemu_plugin_tb_get_insn(const struct qemu_plugin_tb* tb, size_t idx);
const void* qemu_plugin_insn_data(const struct qemu_plugin_insn* insn);
size_t qemu_plugin_insn_size(const struct qemu_plugin_insn* insn);
uint64_t qemu_plugin_insn_vaddr(const struct qemu_plugin_insn* insn);
void qemu_plugin_register_atexit_cb(plugin_id id, udata_cb cb, void* userdata);

__attribute__((visibility("default"))) int qemu_plugin_version = 1;

/* mov r12, r12, ror #3: in ARM state, and in Thumb-2 (Debian's armhf default) as two
 * halfwords read little-endian. */
static const uint32_t kMarkArm = 0xE1A0C1ECu;
static const uint32_t kMarkThumb = 0x0CFCEA4Fu;
static int counting;
static uint64_t counted;
static uint64_t marks;

static uint64_t total;

static void block_ran(unsigned int vcpu, void* userdata) {
    (void)vcpu;
    total += (uintptr_t)userdata;
    if (counting) counted += (uintptr_t)userdata;
}

/* Every mark with its address and the running total, so that marks made by libraries (glib
 * asks whether it runs under valgrind the same way) can be told from the program's own. */
static void mark_ran(unsigned int vcpu, void* userdata) {
    (void)vcpu;
    counting = !counting;
    ++marks;
    fprintf(stderr, "insn_count: mark at %#llx after %llu instructions\n",
            (unsigned long long)(uintptr_t)userdata, (unsigned long long)total);
}

static void translated(plugin_id id, struct qemu_plugin_tb* tb) {
    (void)id;
    const size_t n = qemu_plugin_tb_n_insns(tb);
    qemu_plugin_register_vcpu_tb_exec_cb(tb, block_ran, CB_NO_REGS, (void*)(uintptr_t)n);
    for (size_t i = 0; i < n; ++i) {
        struct qemu_plugin_insn* insn = qemu_plugin_tb_get_insn(tb, i);
        uint32_t word = 0;
        if (qemu_plugin_insn_size(insn) != 4) continue;
        memcpy(&word, qemu_plugin_insn_data(insn), 4);
        if (word == kMarkArm || word == kMarkThumb)
            qemu_plugin_register_vcpu_insn_exec_cb(insn, mark_ran, CB_NO_REGS,
                                                   (void*)(uintptr_t)qemu_plugin_insn_vaddr(insn));
    }
}

static void finished(plugin_id id, void* userdata) {
    (void)id;
    (void)userdata;
    fprintf(stderr, "insn_count: %llu instructions between %llu marks\n",
            (unsigned long long)counted, (unsigned long long)marks);
}

__attribute__((visibility("default"))) int qemu_plugin_install(plugin_id id, const void* info,
                                                               int argc, char** argv) {
    (void)info;
    (void)argc;
    (void)argv;
    qemu_plugin_register_vcpu_tb_trans_cb(id, translated);
    qemu_plugin_register_atexit_cb(id, finished, NULL);
    return 0;
}
