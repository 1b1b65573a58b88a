#include "foreign_call.h"

#if defined(TQ560_FOREIGN_CALL)

// tq560_call_foreign(function, args, count), itself __cdecl.
__asm__(R"(
    .text
    .globl tq560_call_foreign
    .p2align 4
tq560_call_foreign:
    pushl %ebp
    movl  %esp, %ebp
    pushl %esi
    pushl %edi
    movl  12(%ebp), %esi
    movl  16(%ebp), %ecx
    leal  0(,%ecx,4), %eax
    subl  %eax, %esp
    andl  $-16, %esp
    movl  %esp, %edi
    cld
    rep movsl
    call  *8(%ebp)
    leal  -8(%ebp), %esp
    popl  %edi
    popl  %esi
    popl  %ebp
    ret
)");

#endif
