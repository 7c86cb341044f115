#pragma once

// The root of the component classes; what an event handler receives as its sender.
class TObject
{
  public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject()
    {
        for (TWatch* watch = m_watches; watch; watch = watch->m_next)
            watch->m_object = nullptr;
    }

    virtual const char* ClassName() const { return "TObject"; }

    // How owners destroy what they own: BeforeDestruction runs while the whole object, its
    // derived classes' members included, still stands; then the destructor.
    void Free()
    {
        BeforeDestruction();
        delete this;
    }

    // Held on the stack across a call out of the library, such as an event handler, that may
    // destroy the object: afterwards Destroyed says whether it did. Watches nest on the stack
    // and cost no allocation.
    class TWatch
    {
      public:
        explicit TWatch(TObject& Object) : m_object(&Object), m_next(Object.m_watches)
        {
            Object.m_watches = this;
        }
        ~TWatch()
        {
            if (m_object)
                m_object->m_watches = m_next; // the innermost watch goes first
        }
        TWatch(const TWatch&) = delete;
        TWatch& operator=(const TWatch&) = delete;

        bool Destroyed() const { return m_object == nullptr; }

      private:
        friend class TObject;
        TObject* m_object;
        TWatch* m_next;
    };

  protected:
    virtual void BeforeDestruction() {}

  private:
    TWatch* m_watches = nullptr;
};
