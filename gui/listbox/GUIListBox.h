#pragma once

// A scrolling list of text rows with single or multiple selection, keyboard navigation and
// selection by dragging the pointer. Only the rows in view are drawn; its own vertical bar
// scrolls them.

#include "gui/controls/GUIContainer.h"

#include <string>
#include <vector>

namespace VornEngine
{

struct GUIListItem
{
    std::u16string text;
    bool selected = false;
};

class CGUIListBox : public CGUIContainer
{
public:
    static constexpr const char* kDefaultName = "default_CGUIListBox";
    static constexpr RenderColor kSelectionColor = 0xFF28325C;

    CGUIListBox();

    CTypedObject* Clone() const override;
    void CloneTo(CTypedObject* target) const override;
    const CTypeDescriptor* GetType() const override;
    bool MsgProc(const GUIMsg* message) override;
    void UpdateRects() override;
    int Render(GUIRenderState& state, float elapsed) override;
    void InitObject(const char* name, const char* alignment, int x, int y, int width,
                    int height) override;
    void Scroll(int dx, int dy) override;
    // The selected row's text.
    std::u16string GetText() const override;
    // A list box keeps no children that expire.
    void UpdateLifeTime() override {}

    // UTF-8, invalid sequences replaced; null is ignored.
    void AddTextItem(const char* text);
    void RemoveItem(int index);
    void RemoveAll();
    void SetSelected(int index);
    int GetSelected() const { return m_selected; }
    bool IsSelected(int index) const;
    // Null outside the rows.
    const std::u16string* GetItemText(int index) const;
    int GetCount() const { return static_cast<int>(m_items.size()); }
    void SetItemHeight(int pixels);
    int GetItemHeight() const { return m_itemHeight; }
    void SetWordBreak(bool on);
    bool GetWordBreak() const { return m_wordBreak; }
    void SetMultiSelect(bool on) { m_multiSelect = on; }
    bool GetMultiSelect() const { return m_multiSelect; }
    int GetAnchor() const { return m_anchor; }
    bool IsDragging() const { return m_dragging; }
    // The first row in view and the rows a page holds.
    int GetFirstVisible() const;
    int GetPageSize() const;
    // The rows the last Render drew.
    int GetDrawnRows() const { return m_drawnRows; }
    // The row height the layout uses: the item height, or one from the font when too small.
    int GetRowHeight() const { return m_rowHeight; }

    static void BuildDefault();

private:
    // The anchor; one outside the rows counts as the selected index.
    int Anchor() const;
    // The row under the point, -1 when none is valid.
    int RowAt(int x, int y) const;
    bool ShownSelected(int row) const;
    // The range selections of Shift, Ctrl and both from the anchor to index.
    void SelectFromAnchor(int index);
    void SpreadAnchorFlag();
    bool ScrollbarShown() const;

    bool m_multiSelect = false;
    int m_selected = -1;
    int m_itemHeight = 0;
    std::vector<GUIListItem> m_items;
    bool m_dragging = false;
    bool m_wordBreak = false;
    RenderColor m_selectionColor = kSelectionColor;
    int m_anchor = 0;
    int m_rowHeight = 16;
    bool m_barShown = false;
    int m_drawnRows = 0;
};

} // namespace VornEngine
