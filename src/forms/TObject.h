#pragma once

// The root of the component classes; what an event handler receives as its sender.
class TObject
{
  public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    virtual const char* ClassName() const { return "TObject"; }

    // How owners destroy what they own: BeforeDestruction runs while the whole object, its
    // derived classes' members included, still stands; then the destructor.
    void Free()
    {
        BeforeDestruction();
        delete this;
    }

  protected:
    virtual void BeforeDestruction() {}
};
