#pragma once
// The two intrusive lists an active edge takes part in: the active edge list (NextInAEL, PrevInAEL) and the
// sorted edge list (NextInSEL, PrevInSEL). One implementation serves both, chosen by the link members.

#include "vornalgo/algorithms/clipping/Edge.h"

namespace vornalgo {

/// Exchanges the places of e1 and e2 in the list that starts at `head`; the head moves to whichever of the
/// two ends up first.
template <TEdge* TEdge::*Next, TEdge* TEdge::*Prev>
void SwapInEdgeList(TEdge* e1, TEdge* e2, TEdge*& head) {
    if (e1->*Next == e2 || e2->*Next == e1) {
        TEdge* first = e1->*Next == e2 ? e1 : e2;
        TEdge* second = first == e1 ? e2 : e1;
        TEdge* next = second->*Next;
        TEdge* prev = first->*Prev;
        if (next != nullptr) next->*Prev = first;
        if (prev != nullptr) prev->*Next = second;
        second->*Prev = prev;
        second->*Next = first;
        first->*Prev = second;
        first->*Next = next;
    } else {
        TEdge* next = e1->*Next;
        TEdge* prev = e1->*Prev;
        e1->*Next = e2->*Next;
        if (e1->*Next != nullptr) (e1->*Next)->*Prev = e1;
        e1->*Prev = e2->*Prev;
        if (e1->*Prev != nullptr) (e1->*Prev)->*Next = e1;
        e2->*Next = next;
        if (e2->*Next != nullptr) (e2->*Next)->*Prev = e2;
        e2->*Prev = prev;
        if (e2->*Prev != nullptr) (e2->*Prev)->*Next = e2;
    }
    if (e1->*Prev == nullptr) head = e1;
    else if (e2->*Prev == nullptr) head = e2;
}

/// Unlinks `e` from the list that starts at `head`; an edge that is not in it is left alone.
template <TEdge* TEdge::*Next, TEdge* TEdge::*Prev>
void DeleteFromEdgeList(TEdge* e, TEdge*& head) {
    TEdge* prev = e->*Prev;
    TEdge* next = e->*Next;
    if (prev == nullptr && next == nullptr && e != head) return;
    if (prev != nullptr) prev->*Next = next;
    else head = next;
    if (next != nullptr) next->*Prev = prev;
    e->*Next = nullptr;
    e->*Prev = nullptr;
}

}  // namespace vornalgo
